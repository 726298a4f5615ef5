// One surface of a cover or window: its role, its size and scale as the compositor gives them,
// its shm buffers and its frame callbacks.
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/win/wayland/pixel_size.h"
#include "platform/win/wayland/wayland_objects.h"

namespace wayland_detail {
namespace {

// Anchoring to opposite edges is what allows the size of 0 by 0 requested in the constructor: the
// compositor then stretches the surface between them and reports the result in configure.
constexpr std::uint32_t kAllEdges = ZWLR_LAYER_SURFACE_V1_ANCHOR_TOP | ZWLR_LAYER_SURFACE_V1_ANCHOR_BOTTOM |
                                    ZWLR_LAYER_SURFACE_V1_ANCHOR_LEFT | ZWLR_LAYER_SURFACE_V1_ANCHOR_RIGHT;
// The buffers the show's sheet may have at once: one the compositor shows, one it may still read,
// one to draw into.
constexpr std::size_t kMostBuffers = 3;
// How long a draw waits for the compositor to give a buffer back before it skips the picture.
constexpr int kBufferWaitMs = 100;

}  // namespace

// Copes with a half-made buffer too: MakeBuffer drops one with both pointers still null when the
// memory cannot be had.
ShmBuffer::~ShmBuffer() {
  if (buffer != nullptr) wl_buffer_destroy(buffer);
  if (data != nullptr) munmap(data, size);
}

// `entered_` is the output the surface came onto last. Leave events are ignored, so it holds until
// another known output is entered or ForgetOutput clears it.
const wl_surface_listener Sheet::kSurfaceListener = {
    [](void* self, wl_surface*, wl_output* output) {
      auto* sheet = static_cast<Sheet*>(self);
      Output* entered = sheet->owner_.OutputOf(output);
      if (entered == nullptr || entered == sheet->entered_) return;
      sheet->entered_ = entered;
      sheet->ScaleChanged();
    },
    [](void*, wl_surface*, wl_output*) {},
};

// The ack goes out before Configure, because Configure may commit, and the commit that answers a
// configure has to follow its ack.
const zwlr_layer_surface_v1_listener Sheet::kLayerListener = {
    [](void* self, zwlr_layer_surface_v1* layer, std::uint32_t serial, std::uint32_t width, std::uint32_t height) {
      zwlr_layer_surface_v1_ack_configure(layer, serial);
      static_cast<Sheet*>(self)->Configure(static_cast<int>(width), static_cast<int>(height));
    },
    [](void* self, zwlr_layer_surface_v1*) {
      auto* sheet = static_cast<Sheet*>(self);
      sheet->owner_.SheetClosed(*sheet);  // may delete the sheet
    },
};

// The second half of a configure: the toplevel event has already stored the proposed size, and
// this one ends the sequence, so the size is applied here.
const xdg_surface_listener Sheet::kXdgSurfaceListener = {
    [](void* self, xdg_surface* surface, std::uint32_t serial) {
      xdg_surface_ack_configure(surface, serial);
      auto* sheet = static_cast<Sheet*>(self);
      int width = sheet->toplevelWidth_;
      int height = sheet->toplevelHeight_;
      // 0 leaves the size to the client: a window's own, a full-screen one's output's.
      if (width <= 0 || height <= 0) {
        // The output asked for counts before the one the surface is on. If either proposed side is
        // 0, both are replaced: 800 by 0 with no window size on an output of 1920 by 1080 logical
        // units gives 1920 by 1080, and with no output 640 by 480.
        const Output* output = sheet->output_ != nullptr ? sheet->output_ : sheet->entered_;
        width = sheet->windowWidth_ > 0 ? sheet->windowWidth_ : output != nullptr ? output->LogicalWidth() : 640;
        height = sheet->windowHeight_ > 0 ? sheet->windowHeight_ : output != nullptr ? output->LogicalHeight() : 480;
      }
      sheet->Configure(width, height);
    },
};

// Only stores the size; acting on it has to wait for the xdg_surface configure that follows.
const xdg_toplevel_listener Sheet::kToplevelListener = {
    [](void* self, xdg_toplevel*, std::int32_t width, std::int32_t height, wl_array*) {
      auto* sheet = static_cast<Sheet*>(self);
      sheet->toplevelWidth_ = width;
      sheet->toplevelHeight_ = height;
    },
    [](void* self, xdg_toplevel*) {
      auto* sheet = static_cast<Sheet*>(self);
      // A request only. The sheet stays as it is until the program decides.
      if (WaylandInputSink* sink = sheet->owner_.Sink()) sink->Closed(sheet->id_);
    },
    [](void*, xdg_toplevel*, std::int32_t, std::int32_t) {},
    [](void*, xdg_toplevel*, wl_array*) {},
};

// The scale comes in 120ths, so 180 means 1.5. A repeated value is dropped to spare a needless
// redraw.
const wp_fractional_scale_v1_listener Sheet::kFractionalListener = {
    [](void* self, wp_fractional_scale_v1*, std::uint32_t scale) {
      auto* sheet = static_cast<Sheet*>(self);
      if (static_cast<int>(scale) == sheet->scale120_) return;
      sheet->scale120_ = static_cast<int>(scale);
      sheet->ScaleChanged();
    },
};

// Clearing `frame_` is the signal WaitForFrame waits for. The callback fires once, and its proxy
// is the client's to destroy.
const wl_callback_listener Sheet::kFrameListener = {
    [](void* self, wl_callback* callback, std::uint32_t) {
      auto* sheet = static_cast<Sheet*>(self);
      if (sheet->frame_ == callback) sheet->frame_ = nullptr;
      wl_callback_destroy(callback);
    },
};

// The listener data here is the ShmBuffer, not the Sheet. Until this release the compositor may
// read the memory, so NextBuffer and DropStaleBuffers leave a busy buffer alone.
const wl_buffer_listener Sheet::kBufferListener = {
    [](void* self, wl_buffer*) { static_cast<ShmBuffer*>(self)->busy = false; },
};

// Gives the surface its role, either a layer surface or an xdg toplevel, and ends with a bare
// commit. Nothing can be drawn until the configure that answers it arrives. `Connection` must
// outlive the sheet, which keeps a reference to it.
Sheet::Sheet(Connection& owner, int id, SheetRole role, bool show, Output* output, const std::string& title)
    : owner_(owner), id_(id), role_(role), show_(show), output_(output) {
  surface_ = wl_compositor_create_surface(owner_.Compositor());
  // The listener's address also serves as the mark by which FromSurface knows a Sheet's surface.
  wl_surface_add_listener(surface_, &kSurfaceListener, this);
  if (role_ == SheetRole::kOverlay || role_ == SheetRole::kBackground) {
    const auto layer = role_ == SheetRole::kOverlay ? ZWLR_LAYER_SHELL_V1_LAYER_OVERLAY : ZWLR_LAYER_SHELL_V1_LAYER_BACKGROUND;
    layer_ = zwlr_layer_shell_v1_get_layer_surface(owner_.LayerShell(), surface_,
                                                   output_ != nullptr ? output_->output : nullptr, layer, "flarnex");
    zwlr_layer_surface_v1_add_listener(layer_, &kLayerListener, this);
    zwlr_layer_surface_v1_set_anchor(layer_, kAllEdges);
    zwlr_layer_surface_v1_set_size(layer_, 0, 0);
    // Over the panels' zones too: the whole output.
    zwlr_layer_surface_v1_set_exclusive_zone(layer_, -1);
    // Only the show's overlay takes the keyboard; with exclusive interactivity on other sheets
    // they would compete for it.
    const bool takesKeyboard = show_ && role_ == SheetRole::kOverlay;
    zwlr_layer_surface_v1_set_keyboard_interactivity(
        layer_, takesKeyboard ? ZWLR_LAYER_SURFACE_V1_KEYBOARD_INTERACTIVITY_EXCLUSIVE
                              : ZWLR_LAYER_SURFACE_V1_KEYBOARD_INTERACTIVITY_NONE);
    if (role_ == SheetRole::kBackground) {
      // A background takes no input at all: what it is drawn behind owns it.
      wl_region* nothing = wl_compositor_create_region(owner_.Compositor());
      // An empty region means no input, whereas no region at all would mean the whole surface. The
      // surface copies it, so the region can be destroyed at once.
      wl_surface_set_input_region(surface_, nothing);
      wl_region_destroy(nothing);
    }
  } else {
    xdgSurface_ = xdg_wm_base_get_xdg_surface(owner_.WmBase(), surface_);
    xdg_surface_add_listener(xdgSurface_, &kXdgSurfaceListener, this);
    toplevel_ = xdg_surface_get_toplevel(xdgSurface_);
    xdg_toplevel_add_listener(toplevel_, &kToplevelListener, this);
    xdg_toplevel_set_title(toplevel_, title.c_str());
    xdg_toplevel_set_app_id(toplevel_, "flarnex");
    if (role_ == SheetRole::kFullScreen) {
      xdg_toplevel_set_fullscreen(toplevel_, output_ != nullptr ? output_->output : nullptr);
    }
  }
  // Both protocols or neither: a fractional scale is of use only when a viewport can map the
  // buffer's pixels back to the logical size.
  if (owner_.Viewporter() != nullptr && owner_.FractionalScale() != nullptr) {
    viewport_ = wp_viewporter_get_viewport(owner_.Viewporter(), surface_);
    fractional_ = wp_fractional_scale_manager_v1_get_fractional_scale(owner_.FractionalScale(), surface_);
    wp_fractional_scale_v1_add_listener(fractional_, &kFractionalListener, this);
  }
  // The first commit, without a buffer, asks the compositor for the size.
  wl_surface_commit(surface_);
}

// The order matters: the role objects go before the surface they were made from, the toplevel
// before its xdg_surface. A pending frame callback goes too, since its listener points at this
// sheet.
Sheet::~Sheet() {
  if (frame_ != nullptr) wl_callback_destroy(frame_);
  if (fractional_ != nullptr) wp_fractional_scale_v1_destroy(fractional_);
  if (viewport_ != nullptr) wp_viewport_destroy(viewport_);
  if (layer_ != nullptr) zwlr_layer_surface_v1_destroy(layer_);
  if (toplevel_ != nullptr) xdg_toplevel_destroy(toplevel_);
  if (xdgSurface_ != nullptr) xdg_surface_destroy(xdgSurface_);
  wl_surface_destroy(surface_);
  // The buffers go after the surface that showed them.
  buffers_.clear();
}

// Drops the plain pointers to an output that is going away. With both null the scale falls back to
// 1 and the refresh rate to 0.
void Sheet::ForgetOutput(const Output* output) {
  if (output_ == output) output_ = nullptr;
  if (entered_ == output) entered_ = nullptr;
}

Sheet* Sheet::FromSurface(wl_surface* surface) {
  if (surface == nullptr) return nullptr;
  // Surfaces made by other code on the same connection carry user data of another type, so the
  // cast below is made only when the listener is this class's own.
  if (wl_proxy_get_listener(reinterpret_cast<wl_proxy*>(surface)) != &kSurfaceListener) return nullptr;
  return static_cast<Sheet*>(wl_surface_get_user_data(surface));
}

// At least 1 each way, since 0 means no size of its own to the xdg_surface configure, the one
// place that reads these. Nothing is redrawn here.
void Sheet::SetWindowSize(int width, int height) {
  windowWidth_ = std::max(1, width);
  windowHeight_ = std::max(1, height);
}

void Sheet::SetTitle(const std::string& title) {
  if (toplevel_ != nullptr) xdg_toplevel_set_title(toplevel_, title.c_str());
}

// A buffer may not be attached before the first configure. If that is still to come, the wish is
// kept and Configure shows the black picture.
void Sheet::Map() {
  mapWanted_ = true;
  if (configured_) ShowBlack();
}

void Sheet::Configure(int width, int height) {
  // The first configure counts as a change even when its size equals the initial values.
  const bool changed = !configured_ || width != width_ || height != height_;
  configured_ = true;
  width_ = width;
  height_ = height;
  if (!changed) {
    // Every configure is answered with a commit.
    if (mapWanted_ && !drawn_) wl_surface_commit(surface_);
    return;
  }
  drawn_ = false;
  if (mapWanted_) ShowBlack();
  // The sink hears of the new size after the old picture has been replaced by black.
  if (show_) {
    if (WaylandInputSink* sink = owner_.Sink()) sink->Resized(id_, width, height);
  }
}

// Redraws only when no live buffer already has the new pixel size. A sheet that is not the show's
// marks its black buffer stale at once, so it is drawn anew each time.
void Sheet::ScaleChanged() {
  const int width = PixelWidth();
  const int height = PixelHeight();
  const bool sized = std::any_of(buffers_.begin(), buffers_.end(), [&](const std::unique_ptr<ShmBuffer>& b) {
    return !b->stale && b->width == width && b->height == height;
  });
  if (sized) return;
  drawn_ = false;
  if (mapWanted_ && configured_) ShowBlack();
}

// The output the surface is really on counts before the one asked for; with neither, or a scale
// below 1, the answer is 1.
int Sheet::IntegerScale() const {
  const Output* output = entered_ != nullptr ? entered_ : output_;
  return output != nullptr && output->scale > 1 ? output->scale : 1;
}

int Sheet::PixelWidth() const { return SurfacePixelSize(width_, height_, IntegerScale(), scale120_).width; }
int Sheet::PixelHeight() const { return SurfacePixelSize(width_, height_, IntegerScale(), scale120_).height; }

int Sheet::RefreshMilliHz() const {
  const Output* output = entered_ != nullptr ? entered_ : output_;
  return output != nullptr ? output->refreshMilliHz : 0;
}

// Makes a buffer backed by anonymous shared memory that both sides map, and adds it at the end of
// `buffers_`, which owns it. Returns null when the memory cannot be had.
ShmBuffer* Sheet::MakeBuffer(int width, int height) {
  auto made = std::make_unique<ShmBuffer>();
  made->width = width;
  made->height = height;
  // Four bytes a pixel for XRGB8888: 1920 by 1080 gives a stride of 7680 and 8294400 bytes.
  made->stride = width * 4;
  made->size = static_cast<std::size_t>(made->stride) * static_cast<std::size_t>(height);
  const int fd = memfd_create("flarnex-shm", MFD_CLOEXEC);
  if (fd < 0) return nullptr;
  // Growing the file fills it with zeros, which is why ShowBlack need not paint anything.
  if (ftruncate(fd, static_cast<off_t>(made->size)) != 0) {
    close(fd);
    return nullptr;
  }
  void* data = mmap(nullptr, made->size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  if (data == MAP_FAILED) {
    close(fd);
    return nullptr;
  }
  made->data = data;
  wl_shm_pool* pool = wl_shm_create_pool(owner_.Shm(), fd, static_cast<std::int32_t>(made->size));
  made->buffer = wl_shm_pool_create_buffer(pool, 0, width, height, made->stride, WL_SHM_FORMAT_XRGB8888);
  // The buffer keeps the pool's memory alive on the compositor's side, and the mapping does so
  // here, so neither pool nor descriptor is needed further.
  wl_shm_pool_destroy(pool);
  close(fd);
  // The address stays good when `buffers_` grows, because the vector moves the unique_ptr and not
  // the buffer.
  wl_buffer_add_listener(made->buffer, &kBufferListener, made.get());
  buffers_.push_back(std::move(made));
  return buffers_.back().get();
}

// A stale buffer may still be read by the compositor (busy) or drawn into by the caller
// (`taken_`); it goes only when neither holds.
void Sheet::DropStaleBuffers() {
  std::erase_if(buffers_, [&](const std::unique_ptr<ShmBuffer>& b) { return b->stale && !b->busy && b.get() != taken_; });
}

// A new buffer of zeros at the current size, attached whole.
void Sheet::ShowBlack() {
  const int width = PixelWidth();
  const int height = PixelHeight();
  if (width <= 0 || height <= 0) return;
  // Even buffers of the right size are retired, since they hold old pictures and only fresh memory
  // is known to be zero.
  for (auto& b : buffers_) b->stale = true;
  DropStaleBuffers();
  ShmBuffer* black = MakeBuffer(width, height);
  if (black == nullptr) return;
  black->stale = !show_;  // the show draws into it later; a black sheet keeps it as it is
  Commit(0, 0, width, height);
  (void)black;
}

// Lends out a buffer to draw into, to be handed back through Commit. False when the connection is
// gone, no size is known yet, memory runs out or the compositor frees nothing in time; the caller
// then has no picture to draw.
bool Sheet::NextBuffer(Buffer& out) {
  if (owner_.IsGone() || !configured_) return false;
  const int width = PixelWidth();
  const int height = PixelHeight();
  if (width <= 0 || height <= 0) return false;
  for (auto& b : buffers_) {
    if (b->width != width || b->height != height) b->stale = true;
  }
  DropStaleBuffers();
  ShmBuffer* free = nullptr;
  const std::uint64_t deadline = NowNanoseconds() + static_cast<std::uint64_t>(kBufferWaitMs) * 1000000u;
  for (;;) {
    for (auto& b : buffers_) {
      if (!b->busy && !b->stale) free = b.get();
    }
    if (free != nullptr) break;
    // Stale buffers that are still busy count toward the limit as well, so quick resizing cannot
    // pile up memory.
    if (buffers_.size() < kMostBuffers) {
      free = MakeBuffer(width, height);
      if (free == nullptr) return false;
      break;
    }
    const std::uint64_t now = NowNanoseconds();
    // The added 1 makes up for the division rounding down: with 0.4 ms left it waits 1 ms instead
    // of spinning with a timeout of 0.
    if (now >= deadline || !owner_.WaitOnce(static_cast<int>((deadline - now) / 1000000u) + 1)) return false;
    // The wait may have released stale buffers, and dropping them makes room for a new one.
    DropStaleBuffers();
  }
  taken_ = free;
  out = {static_cast<std::uint32_t*>(free->data), static_cast<std::size_t>(free->stride), free->width, free->height,
         &free->layout};
  return true;
}

// Shows the buffer NextBuffer lent out or, when none is taken, the newest one, as ShowBlack does.
// The rectangle is the changed part in buffer pixels, not logical units.
void Sheet::Commit(int x, int y, int width, int height) {
  ShmBuffer* buffer = taken_ != nullptr ? taken_ : (buffers_.empty() ? nullptr : buffers_.back().get());
  taken_ = nullptr;
  if (buffer == nullptr || owner_.IsGone()) return;
  // With a fractional scale the buffer scale stays 1 and the viewport maps the pixels to the
  // logical size. Otherwise the integer scale does that job. Either value is sent only when it
  // differs from the last one sent.
  if (fractional_ != nullptr && scale120_ > 0) {
    if (destinationWidth_ != width_ || destinationHeight_ != height_) {
      wp_viewport_set_destination(viewport_, width_, height_);
      destinationWidth_ = width_;
      destinationHeight_ = height_;
    }
    if (scaleSet_ != 1) wl_surface_set_buffer_scale(surface_, 1);
    scaleSet_ = 1;
  } else {
    const int scale = IntegerScale();
    if (scale != scaleSet_) wl_surface_set_buffer_scale(surface_, scale);
    scaleSet_ = scale;
  }
  wl_surface_attach(surface_, buffer->buffer, 0, 0);
  wl_surface_damage_buffer(surface_, x, y, width, height);
  buffer->busy = true;
  if (show_) {
    // Only the newest picture's callback counts.
    if (frame_ != nullptr) wl_callback_destroy(frame_);
    // The request belongs to the surface's pending state, so it must precede the commit to be tied
    // to this picture.
    frame_ = wl_surface_frame(surface_);
    wl_callback_add_listener(frame_, &kFrameListener, this);
  }
  wl_surface_commit(surface_);
  drawn_ = true;
}

// Asks for a frame callback without a new picture; the commit is needed for the request to take
// effect. One already pending serves as well.
void Sheet::RequestFrame() {
  if (owner_.IsGone() || frame_ != nullptr) return;
  frame_ = wl_surface_frame(surface_);
  wl_callback_add_listener(frame_, &kFrameListener, this);
  wl_surface_commit(surface_);
}

// True once no callback is pending, at once if there was none. False when the deadline passes
// first or the wait fails.
bool Sheet::WaitForFrame(std::uint64_t deadline) {
  while (frame_ != nullptr) {
    const std::uint64_t now = NowNanoseconds();
    // A deadline that has passed still hears what the compositor already sent.
    const int timeoutMs = now >= deadline ? 0 : static_cast<int>((deadline - now + 999999u) / 1000000u);
    if (!owner_.WaitOnce(timeoutMs)) return false;
    if (now >= deadline) break;
  }
  return frame_ == nullptr;
}

}  // namespace wayland_detail
