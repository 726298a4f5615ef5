// The connection: the compositor's globals, its outputs as they come and go, the covers and
// windows made on it, and waiting for what it sends.
#include <poll.h>
#include <time.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>

#include "platform/win/wayland/wayland_objects.h"

namespace wayland_detail {

// The monotonic clock does not jump when the time of day is set, so a deadline made from it holds.
std::uint64_t NowNanoseconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<std::uint64_t>(now.tv_sec) * 1000000000u + static_cast<std::uint64_t>(now.tv_nsec);
}

namespace {

// How long making a cover may wait for the compositor to place its surfaces.
constexpr int kPlaceWaitMs = 1000;

// Only kCover gets black sheets on the other outputs, only kHosted is drawn as a background, and
// only kWindow takes a title later on.
enum class Kind { kCover, kHosted, kWindow };

// The show and its black sheets carry the same id, which is how an event on one of them finds its
// way back here. The cover owns them all, so the seat must forget a sheet before it is removed
// from a living cover.
struct Cover {
  Kind kind;
  std::unique_ptr<Sheet> show;
  std::vector<std::unique_ptr<Sheet>> blacks;  // one per output the show is not on
  bool mapped = false;
};

// Owns the connection and everything bound on it. Compositor events reach it through the static
// listeners, which run while WaitFor dispatches; they fill in the globals and outputs and add or
// drop black sheets. Since Map waits in the same way, handlers can run in the middle of it, and a
// pointer to a cover must be looked up again after each wait.
class Display final : public WaylandDisplay, public Connection {
 public:
  // Takes over the connection, which the destructor closes. The name falls back to the socket name
  // libwayland itself uses by default.
  explicit Display(wl_display* display) : display_(display) {
    const char* name = std::getenv("WAYLAND_DISPLAY");
    name_ = name != nullptr && *name != '\0' ? name : "wayland-0";
  }

  // Sheets, seat and outputs go before the globals, and the connection goes last, since its
  // objects cannot be destroyed properly after it. Left to the members' own destruction, the
  // covers and the seat would outlive the disconnect.
  ~Display() override {
    covers_.clear();
    seat_.reset();
    for (auto& output : outputs_) ReleaseOutput(*output);
    if (layerShell_ != nullptr) zwlr_layer_shell_v1_destroy(layerShell_);
    if (wmBase_ != nullptr) xdg_wm_base_destroy(wmBase_);
    if (viewporter_ != nullptr) wp_viewporter_destroy(viewporter_);
    if (fractional_ != nullptr) wp_fractional_scale_manager_v1_destroy(fractional_);
    if (shm_ != nullptr) wl_shm_destroy(shm_);
    if (compositor_ != nullptr) wl_compositor_destroy(compositor_);
    if (registry_ != nullptr) wl_registry_destroy(registry_);
    wl_display_disconnect(display_);
  }

  // The globals, then the outputs' descriptions.
  bool Start(std::string& error) {
    registry_ = wl_display_get_registry(display_);
    wl_registry_add_listener(registry_, &kRegistryListener, this);
    // The first round trip brings the list of globals, which are bound as they are announced; the
    // second brings what the newly bound outputs say of themselves.
    if (wl_display_roundtrip(display_) < 0 || wl_display_roundtrip(display_) < 0) {
      error = "the compositor broke the connection";
      return false;
    }
    if (compositor_ == nullptr || shm_ == nullptr) {
      error = "the compositor offers no surfaces in shared memory";
      return false;
    }
    // Either shell will do: covers prefer the layer shell and fall back to xdg-shell, while
    // windows need xdg-shell.
    if (layerShell_ == nullptr && wmBase_ == nullptr) {
      error = "the compositor offers neither the layer shell nor xdg-shell";
      return false;
    }
    return true;
  }

  // WaylandDisplay
  void SetInputSink(WaylandInputSink* sink) override { sink_ = sink; }

  // Gives the first output whose description is complete, in the order they were announced, or 0
  // by 0 when there is none.
  void ScreenSize(int& width, int& height) override {
    width = height = 0;
    for (const auto& output : outputs_) {
      if (!output->done) continue;
      width = output->LogicalWidth();
      height = output->LogicalHeight();
      return;
    }
  }

  bool HasSeat() const override { return seat_ != nullptr; }

  // Only makes the show; nothing is placed until Map. The result 0 means failure, with the reason
  // in error.
  int CreateCover(bool hosted, std::string& error) override {
    if (hosted && layerShell_ == nullptr) {
      error = "the compositor offers no layer shell to draw a background on";
      return 0;
    }
    const int id = nextId_++;
    Cover cover{hosted ? Kind::kHosted : Kind::kCover, nullptr, {}, false};
    const SheetRole role = hosted ? SheetRole::kBackground : CoverRole();
    cover.show = std::make_unique<Sheet>(*this, id, role, true, nullptr, "Flarnex");
    covers_.emplace(id, std::move(cover));
    return id;
  }

  int CreateWindow(const std::string& title, int width, int height, std::string& error) override {
    if (wmBase_ == nullptr) {
      error = "the compositor offers no windows (xdg-shell)";
      return 0;
    }
    const int id = nextId_++;
    Cover cover{Kind::kWindow, nullptr, {}, false};
    cover.show = std::make_unique<Sheet>(*this, id, SheetRole::kWindow, true, nullptr, title);
    cover.show->SetWindowSize(width, height);
    covers_.emplace(id, std::move(cover));
    return id;
  }

  // Maps the show, waits until the compositor has configured it and said which output it entered,
  // then blackens the other outputs. Hosted covers and windows wait too but get no black sheets.
  void Map(int id) override {
    Cover* cover = Find(id);
    if (cover == nullptr || cover->mapped) return;
    // Set before the wait, so that a second call made by a handler meanwhile returns at once.
    cover->mapped = true;
    cover->show->Map();
    // The compositor puts the show where the user is; the other outputs are known once it is
    // placed there.
    const std::uint64_t deadline = NowNanoseconds() + static_cast<std::uint64_t>(kPlaceWaitMs) * 1000000u;
    // Waits in slices of 1000 / 10 = 100 ms, so the deadline is checked again even when nothing
    // arrives. Running out of time is no failure: the work goes on with what is known.
    while ((!cover->show->Configured() || !cover->show->Entered()) && NowNanoseconds() < deadline) {
      if (!WaitOnce(kPlaceWaitMs / 10)) return;
      // A handler run by the wait may have destroyed the cover, which would leave the old pointer
      // dangling.
      cover = Find(id);
      if (cover == nullptr) return;
    }
    if (cover->kind != Kind::kCover) return;
    for (const auto& output : outputs_) CoverOutput(*cover, *output);
    wl_display_flush(display_);
  }

  void Destroy(int id) override {
    auto it = covers_.find(id);
    if (it == covers_.end()) return;
    // The seat is told first, so that it keeps no pointer to a sheet about to be freed.
    if (seat_) {
      seat_->Forget(it->second.show.get());
      for (const auto& black : it->second.blacks) seat_->Forget(black.get());
    }
    covers_.erase(it);
    wl_display_flush(display_);
  }

  WaylandCanvas* CanvasOf(int id) override {
    Cover* cover = Find(id);
    return cover != nullptr ? cover->show.get() : nullptr;
  }

  void SetTitle(int id, const std::string& title) override {
    if (Cover* cover = Find(id); cover != nullptr && cover->kind == Kind::kWindow) cover->show->SetTitle(title);
  }

  void ShowPointer(bool shown) override {
    if (seat_) seat_->ShowPointer(shown);
  }

  // Handles what has arrived without waiting; like Wait, it returns false only once the connection
  // is lost.
  bool Dispatch() override { return WaitFor(0, -1); }
  bool Wait(int timeoutMs, int otherFd) override { return WaitFor(timeoutMs, otherFd); }
  const std::string& Name() const override { return name_; }

  // Connection
  wl_compositor* Compositor() override { return compositor_; }
  wl_shm* Shm() override { return shm_; }
  zwlr_layer_shell_v1* LayerShell() override { return layerShell_; }
  xdg_wm_base* WmBase() override { return wmBase_; }
  wp_viewporter* Viewporter() override { return viewporter_; }
  wp_fractional_scale_manager_v1* FractionalScale() override { return fractional_; }
  WaylandInputSink* Sink() override { return sink_; }
  bool WaitOnce(int timeoutMs) override { return WaitFor(timeoutMs, -1); }
  bool IsGone() const override { return gone_; }

  Output* OutputOf(wl_output* output) override {
    for (auto& each : outputs_) {
      if (each->output == output) return each.get();
    }
    return nullptr;
  }

  // Moves a point on a black sheet into the show's coordinates by the distance between their
  // outputs. With the show's output at x 0 and the black sheet's at 1920, x 10 becomes 1930. The
  // point stays as it is on the show itself, or when either output is unknown.
  void InCover(const Sheet& sheet, int& x, int& y) override {
    if (sheet.Show()) return;
    const Cover* cover = Find(sheet.Id());
    const Output* shownOn = cover != nullptr ? cover->show->EnteredOutput() : nullptr;
    if (sheet.On() == nullptr || shownOn == nullptr) return;
    x += sheet.On()->x - shownOn->x;
    y += sheet.On()->y - shownOn->y;
  }

  // A closed show is only reported to the sink, and the cover lives on until Destroy. A closed
  // black sheet is removed here and now, so the caller must not touch the sheet after this
  // returns.
  void SheetClosed(Sheet& sheet) override {
    Cover* cover = Find(sheet.Id());
    if (cover == nullptr) return;
    if (&sheet == cover->show.get()) {
      if (sink_ != nullptr) sink_->Closed(sheet.Id());
      return;
    }
    if (seat_) seat_->Forget(&sheet);
    std::erase_if(cover->blacks, [&](const std::unique_ptr<Sheet>& black) { return black.get() == &sheet; });
  }

 private:
  static const wl_registry_listener kRegistryListener;
  static const wl_output_listener kOutputListener;
  static const xdg_wm_base_listener kWmBaseListener;

  SheetRole CoverRole() const { return layerShell_ != nullptr ? SheetRole::kOverlay : SheetRole::kFullScreen; }

  Cover* Find(int id) {
    auto it = covers_.find(id);
    return it == covers_.end() ? nullptr : &it->second;
  }

  // A black sheet on the output, unless the show or a black sheet is on it already.
  void CoverOutput(Cover& cover, Output& output) {
    // Before its description is done, an output's position and scale may be incomplete.
    if (!output.done || cover.show->EnteredOutput() == &output) return;
    // The show was placed nowhere the compositor said: it is taken to be on the first output.
    if (!cover.show->Entered() && &output == outputs_.front().get()) return;
    // Keeps it to one black sheet per output, however often Map and OutputDone ask.
    for (const auto& black : cover.blacks) {
      if (black->On() == &output) return;
    }
    cover.blacks.push_back(std::make_unique<Sheet>(*this, cover.show->Id(), CoverRole(), false, &output, "Flarnex"));
    cover.blacks.back()->Map();
  }

  // Binds the globals the program uses and passes over the rest. An absent one stays null, and
  // Start decides which of them are indispensable.
  void Global(wl_registry* registry, std::uint32_t name, const char* interface, std::uint32_t version) {
    const auto bind = [&](const wl_interface* kind, std::uint32_t most) {
      // The version bound is the lower of the one offered and the highest handled here:
      // xdg_wm_base offered at 6 is bound at 3. Asking for more than is offered would be a
      // protocol error.
      return wl_registry_bind(registry, name, kind, std::min(version, most));
    };
    if (std::strcmp(interface, wl_compositor_interface.name) == 0 && version >= 4) {
      compositor_ = static_cast<wl_compositor*>(bind(&wl_compositor_interface, 4));
    } else if (std::strcmp(interface, wl_shm_interface.name) == 0) {
      shm_ = static_cast<wl_shm*>(bind(&wl_shm_interface, 1));
    } else if (std::strcmp(interface, wl_seat_interface.name) == 0 && !seat_) {
      // Only the first seat is used; further ones are ignored.
      seat_ = std::make_unique<Seat>(*this, static_cast<wl_seat*>(bind(&wl_seat_interface, 5)));
    } else if (std::strcmp(interface, wl_output_interface.name) == 0 && version >= 2) {
      // Version 2 is the least that sends the done event, without which an output would never
      // count as described.
      auto output = std::make_unique<Output>();
      output->owner = this;
      output->name = name;
      output->output = static_cast<wl_output*>(bind(&wl_output_interface, 4));
      // The listener keeps this raw address, which stays valid as the vector grows because each
      // Output has its own allocation.
      wl_output_add_listener(output->output, &kOutputListener, output.get());
      outputs_.push_back(std::move(output));
    } else if (std::strcmp(interface, zwlr_layer_shell_v1_interface.name) == 0) {
      layerShell_ = static_cast<zwlr_layer_shell_v1*>(bind(&zwlr_layer_shell_v1_interface, 4));
    } else if (std::strcmp(interface, xdg_wm_base_interface.name) == 0) {
      wmBase_ = static_cast<xdg_wm_base*>(bind(&xdg_wm_base_interface, 3));
      xdg_wm_base_add_listener(wmBase_, &kWmBaseListener, this);
    } else if (std::strcmp(interface, wp_viewporter_interface.name) == 0) {
      viewporter_ = static_cast<wp_viewporter*>(bind(&wp_viewporter_interface, 1));
    } else if (std::strcmp(interface, wp_fractional_scale_manager_v1_interface.name) == 0) {
      fractional_ = static_cast<wp_fractional_scale_manager_v1*>(bind(&wp_fractional_scale_manager_v1_interface, 1));
    }
  }

  // An output that goes is let go: the black sheets on it go with it, and nothing keeps it.
  void GlobalRemoved(std::uint32_t name) {
    auto it = std::find_if(outputs_.begin(), outputs_.end(), [&](const auto& o) { return o->name == name; });
    if (it == outputs_.end()) return;
    Output* gone = it->get();
    // Sheets point at their output, so every cover lets go of it before it is released and freed.
    for (auto& [id, cover] : covers_) {
      std::erase_if(cover.blacks, [&](const std::unique_ptr<Sheet>& black) {
        if (black->On() != gone) return false;
        if (seat_) seat_->Forget(black.get());
        return true;
      });
      cover.show->ForgetOutput(gone);
    }
    ReleaseOutput(*gone);
    outputs_.erase(it);
  }

  static void ReleaseOutput(Output& output) {
    // The release request, which tells the compositor, exists only from a certain version on; for
    // older outputs just the local object is destroyed.
    if (wl_output_get_version(output.output) >= WL_OUTPUT_RELEASE_SINCE_VERSION) {
      wl_output_release(output.output);
    } else {
      wl_output_destroy(output.output);
    }
  }

  // Its first description is complete: a cover that lives gets a black sheet on it. A later one
  // may bring another scale, which the surfaces on it take up.
  void OutputDone(Output& output) override {
    const bool first = !output.done;
    output.done = true;
    if (!first) {
      for (auto& [id, cover] : covers_) {
        if (cover.show->EnteredOutput() == &output) cover.show->ScaleChanged();
        for (auto& black : cover.blacks) {
          if (black->On() == &output) black->ScaleChanged();
        }
      }
      return;
    }
    for (auto& [id, cover] : covers_) {
      // While the show has entered no output, CoverOutput would take it to be on the first one.
      // Map is then still waiting and goes through the outputs itself afterwards.
      if (cover.kind == Kind::kCover && cover.mapped && cover.show->Entered()) CoverOutput(cover, output);
    }
  }

  // Follows libwayland's order for reading: prepare, flush, poll, then read or cancel, then
  // dispatch. A timeout still returns true; false means the connection is lost.
  bool WaitFor(int timeoutMs, int otherFd) {
    if (gone_) return false;
    int dispatched = 0;
    // Preparing fails while events are still queued, so those are handled first and counted.
    while (wl_display_prepare_read(display_) != 0) {
      const int n = wl_display_dispatch_pending(display_);
      if (n < 0) return Lost();
      dispatched += n;
    }
    // EAGAIN means the socket is full for now; the unsent requests stay buffered for a later
    // flush. On a real failure the prepared read must be cancelled before leaving.
    if (wl_display_flush(display_) < 0 && errno != EAGAIN) {
      wl_display_cancel_read(display_);
      return Lost();
    }
    // What was handled already is what the caller waits for: look, but do not wait.
    pollfd fds[2] = {{wl_display_get_fd(display_), POLLIN, 0}, {otherFd, POLLIN, 0}};
    // With otherFd at -1 only the compositor is polled. Input on the other descriptor merely ends
    // the wait; reading it is left to the caller.
    const int ready = poll(fds, otherFd >= 0 ? 2 : 1, dispatched > 0 ? 0 : timeoutMs);
    // Any event counts, not just POLLIN, so that a hangup also reaches the read and shows up as an
    // error there. When poll fails or times out, the read is cancelled.
    if (ready > 0 && fds[0].revents != 0) {
      if (wl_display_read_events(display_) < 0) return Lost();
    } else {
      wl_display_cancel_read(display_);
    }
    if (wl_display_dispatch_pending(display_) < 0) return Lost();
    // A handler that ran just now may have waited itself and found the connection lost.
    return !gone_;
  }

  // Prints the reason and tells the sink once, however many calls fail afterwards. It returns
  // false in either case, so that callers can return its result directly.
  bool Lost() {
    if (gone_) return false;
    gone_ = true;
    const int code = wl_display_get_error(display_);
    std::fprintf(stderr, "flarnex: the Wayland compositor is gone (%s)\n", code != 0 ? std::strerror(code) : "connection closed");
    if (sink_ != nullptr) sink_->Gone();
    return false;
  }

  wl_display* display_;
  std::string name_;
  wl_registry* registry_ = nullptr;
  wl_compositor* compositor_ = nullptr;
  wl_shm* shm_ = nullptr;
  // This and the four globals after it stay null when the compositor does not offer them; the code
  // that uses them must check.
  zwlr_layer_shell_v1* layerShell_ = nullptr;
  xdg_wm_base* wmBase_ = nullptr;
  wp_viewporter* viewporter_ = nullptr;
  wp_fractional_scale_manager_v1* fractional_ = nullptr;
  std::unique_ptr<Seat> seat_;
  std::vector<std::unique_ptr<Output>> outputs_;
  // A map keeps the address of a cover unchanged while others are added or removed.
  std::map<int, Cover> covers_;
  // Starts at 1 because 0 stands for failure; ids are not reused.
  int nextId_ = 1;
  WaylandInputSink* sink_ = nullptr;
  bool gone_ = false;
};

// The data pointer given with the listener is the Display, which these functions turn back into a
// method call.
const wl_registry_listener Display::kRegistryListener = {
    [](void* self, wl_registry* registry, std::uint32_t name, const char* interface, std::uint32_t version) {
      static_cast<Display*>(self)->Global(registry, name, interface, version);
    },
    [](void* self, wl_registry*, std::uint32_t name) { static_cast<Display*>(self)->GlobalRemoved(name); },
};

// Values are stored as they arrive, and the done event marks the set as complete. Here the data
// pointer is the Output, whose owner leads back to the Display.
const wl_output_listener Display::kOutputListener = {
    [](void* self, wl_output*, std::int32_t x, std::int32_t y, std::int32_t, std::int32_t, std::int32_t, const char*,
       const char*, std::int32_t) {
      auto* output = static_cast<Output*>(self);
      output->x = x;
      output->y = y;
    },
    [](void* self, wl_output*, std::uint32_t flags, std::int32_t width, std::int32_t height, std::int32_t refresh) {
      // An output may list several modes; only the one in use sets the size and refresh rate.
      if ((flags & WL_OUTPUT_MODE_CURRENT) == 0) return;
      auto* output = static_cast<Output*>(self);
      output->modeWidth = width;
      output->modeHeight = height;
      output->refreshMilliHz = refresh;
    },
    [](void* self, wl_output*) {
      auto* output = static_cast<Output*>(self);
      output->owner->OutputDone(*output);
    },
    [](void* self, wl_output*, std::int32_t scale) { static_cast<Output*>(self)->scale = scale; },
    [](void* self, wl_output*, const char* name) { static_cast<Output*>(self)->connector = name; },
    [](void*, wl_output*, const char*) {},
};

// A compositor may take a client that leaves its pings unanswered for hung, so events must be
// dispatched regularly.
const xdg_wm_base_listener Display::kWmBaseListener = {
    [](void*, xdg_wm_base* base, std::uint32_t serial) { xdg_wm_base_pong(base, serial); },
};

}  // namespace
}  // namespace wayland_detail

std::unique_ptr<WaylandDisplay> WaylandDisplay::Connect(std::string& error) {
  wl_display* connection = wl_display_connect(nullptr);
  if (connection == nullptr) {
    error = std::string("cannot connect to the Wayland compositor (") + std::strerror(errno) + ")";
    return nullptr;
  }
  auto display = std::make_unique<wayland_detail::Display>(connection);
  // The object owns the connection by now, so a failed start closes it through the destructor.
  if (!display->Start(error)) return nullptr;
  return display;
}
