// Watches what a Wayland compositor's first output shows while a program runs, for the Wayland
// benchmark, as live_probe does under X: how long after it was started the first picture appeared
// (a pixel in a small square in the middle of the output that is neither black nor what the square
// showed before), and how many times a second the output changed after that. It asks the
// compositor (wlroots' screen-copy protocol) for a copy of the square each time the output
// changes. Prints "ready" once it watches, and at the end one line
// "first-picture-ms M frames-per-second F".
#include <poll.h>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "picture_count.h"
#include "screencopy-v2-client-protocol.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kSide = 32;

double MillisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

struct Probe {
  wl_shm* shm = nullptr;
  wl_output* output = nullptr;
  zwlr_screencopy_manager_v1* manager = nullptr;
  int width = 0, height = 0;  // the output's current mode
  // The copy in flight and the shared memory it goes to.
  zwlr_screencopy_frame_v1* frame = nullptr;
  wl_buffer* buffer = nullptr;
  void* pixels = nullptr;
  std::size_t size = 0;
  std::uint32_t stride = 0, rows = 0;
  bool untilChanged = false;  // copy once the output has changed, not at once
  bool done = false, failed = false;
};

void OnGlobal(void* data, wl_registry* registry, std::uint32_t name, const char* interface, std::uint32_t version) {
  auto* probe = static_cast<Probe*>(data);
  if (std::strcmp(interface, wl_shm_interface.name) == 0)
    probe->shm = static_cast<wl_shm*>(wl_registry_bind(registry, name, &wl_shm_interface, 1));
  else if (std::strcmp(interface, wl_output_interface.name) == 0 && probe->output == nullptr)
    probe->output = static_cast<wl_output*>(wl_registry_bind(registry, name, &wl_output_interface, 1));
  else if (std::strcmp(interface, zwlr_screencopy_manager_v1_interface.name) == 0 && version >= 2)
    probe->manager = static_cast<zwlr_screencopy_manager_v1*>(
        wl_registry_bind(registry, name, &zwlr_screencopy_manager_v1_interface, 2));
}

void OnGlobalRemove(void*, wl_registry*, std::uint32_t) {}

const wl_registry_listener kRegistryListener = {OnGlobal, OnGlobalRemove};

void OnMode(void* data, wl_output*, std::uint32_t flags, std::int32_t width, std::int32_t height, std::int32_t) {
  auto* probe = static_cast<Probe*>(data);
  if (flags & WL_OUTPUT_MODE_CURRENT) probe->width = width, probe->height = height;
}

const wl_output_listener kOutputListener = {
    [](void*, wl_output*, std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t, const char*,
       const char*, std::int32_t) {},
    OnMode,
    [](void*, wl_output*) {},
    [](void*, wl_output*, std::int32_t) {},
    [](void*, wl_output*, const char*) {},
    [](void*, wl_output*, const char*) {},
};

void ReleaseBuffer(Probe& probe) {
  if (probe.buffer != nullptr) wl_buffer_destroy(probe.buffer);
  if (probe.pixels != nullptr) munmap(probe.pixels, probe.size);
  probe.buffer = nullptr;
  probe.pixels = nullptr;
}

void OnBuffer(void* data, zwlr_screencopy_frame_v1* frame, std::uint32_t format, std::uint32_t width,
              std::uint32_t height, std::uint32_t stride) {
  auto* probe = static_cast<Probe*>(data);
  ReleaseBuffer(*probe);
  probe->size = static_cast<std::size_t>(stride) * height;
  probe->stride = stride;
  probe->rows = height;
  const int fd = memfd_create("wayland_probe", MFD_CLOEXEC);
  if (fd < 0 || ftruncate(fd, static_cast<off_t>(probe->size)) != 0) {
    if (fd >= 0) close(fd);
    probe->failed = true;
    return;
  }
  probe->pixels = mmap(nullptr, probe->size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  wl_shm_pool* pool = wl_shm_create_pool(probe->shm, fd, static_cast<std::int32_t>(probe->size));
  probe->buffer = wl_shm_pool_create_buffer(pool, 0, static_cast<std::int32_t>(width), static_cast<std::int32_t>(height),
                                            static_cast<std::int32_t>(stride), format);
  wl_shm_pool_destroy(pool);
  close(fd);
  if (probe->pixels == MAP_FAILED) {
    probe->pixels = nullptr;
    probe->failed = true;
    return;
  }
  if (probe->untilChanged)
    zwlr_screencopy_frame_v1_copy_with_damage(frame, probe->buffer);
  else
    zwlr_screencopy_frame_v1_copy(frame, probe->buffer);
}

const zwlr_screencopy_frame_v1_listener kFrameListener = {
    OnBuffer,
    [](void*, zwlr_screencopy_frame_v1*, std::uint32_t) {},
    [](void* data, zwlr_screencopy_frame_v1*, std::uint32_t, std::uint32_t, std::uint32_t) {
      static_cast<Probe*>(data)->done = true;
    },
    [](void* data, zwlr_screencopy_frame_v1*) { static_cast<Probe*>(data)->failed = true; },
    [](void*, zwlr_screencopy_frame_v1*, std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t) {},
};

// Asks for a copy of the square: at once, or (untilChanged) once the output has changed, so that
// each copy that arrives is a new picture.
void Capture(Probe& probe, bool untilChanged) {
  probe.untilChanged = untilChanged;
  probe.done = probe.failed = false;
  probe.frame = zwlr_screencopy_manager_v1_capture_output_region(
      probe.manager, 0, probe.output, (probe.width - kSide) / 2, (probe.height - kSide) / 2, kSide, kSide);
  zwlr_screencopy_frame_v1_add_listener(probe.frame, &kFrameListener, &probe);
}

// Whether the copy holds a pixel that is neither black nor `before`; `before` becomes its first
// pixel when it is still unknown (0xFFFFFFFF).
bool ShowsAPicture(const Probe& probe, std::uint32_t& before) {
  const auto* bytes = static_cast<const unsigned char*>(probe.pixels);
  bool shown = false;
  for (std::uint32_t y = 0; y < probe.rows; ++y)
    for (std::uint32_t x = 0; x < probe.stride / 4; ++x) {
      std::uint32_t pixel;
      std::memcpy(&pixel, bytes + y * probe.stride + x * 4, 4);
      pixel &= 0xFFFFFF;
      if (before == 0xFFFFFFFFu) before = pixel;
      shown = shown || (pixel != 0 && pixel != before);
    }
  return shown;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: wayland_probe SECONDS\n");
    return 2;
  }
  const double seconds = std::atof(argv[1]);
  wl_display* display = wl_display_connect(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "wayland_probe: no Wayland compositor to connect to\n");
    return 1;
  }
  Probe probe;
  wl_registry* registry = wl_display_get_registry(display);
  wl_registry_add_listener(registry, &kRegistryListener, &probe);
  wl_display_roundtrip(display);
  if (probe.shm == nullptr || probe.output == nullptr || probe.manager == nullptr) {
    std::fprintf(stderr, "wayland_probe: the compositor offers no output to copy (screen-copy version 2)\n");
    return 1;
  }
  wl_output_add_listener(probe.output, &kOutputListener, &probe);
  wl_display_roundtrip(display);

  // What the square shows before the program starts.
  std::uint32_t before = 0xFFFFFFFFu;
  Capture(probe, false);
  while (!probe.done && !probe.failed && wl_display_dispatch(display) >= 0) {
  }
  if (probe.done) ShowsAPicture(probe, before);
  zwlr_screencopy_frame_v1_destroy(probe.frame);
  std::printf("ready\n");
  std::fflush(stdout);

  const Clock::time_point start = Clock::now();
  PictureCount count;
  Capture(probe, true);
  pollfd connection{wl_display_get_fd(display), POLLIN, 0};
  while (MillisecondsSince(start) < seconds * 1000) {
    while (wl_display_prepare_read(display) != 0) wl_display_dispatch_pending(display);
    wl_display_flush(display);
    if (poll(&connection, 1, 50) > 0) {
      wl_display_read_events(display);
    } else {
      wl_display_cancel_read(display);
    }
    if (wl_display_dispatch_pending(display) < 0) {
      std::fprintf(stderr, "wayland_probe: the compositor went away\n");
      return 1;
    }
    if (!probe.done && !probe.failed) continue;
    if (probe.done) count.Changed(MillisecondsSince(start), [&] { return ShowsAPicture(probe, before); });
    zwlr_screencopy_frame_v1_destroy(probe.frame);
    Capture(probe, true);
  }
  count.Print(seconds);
  zwlr_screencopy_frame_v1_destroy(probe.frame);
  ReleaseBuffer(probe);
  wl_display_disconnect(display);
  return 0;
}
