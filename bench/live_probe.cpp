// Watches what the X screen shows while a program runs, for the live benchmark: how long after it
// was started no pixel of the desktop was left on the screen and the first picture (anything but
// black or the desktop in the middle of the screen) appeared, and how many times a second the
// screen was drawn after that. Prints "ready" once it watches, and at the end the lines
// "covered-ms C" and "first-picture-ms M frames-per-second F".
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "picture_count.h"
#include "shared_x_image.h"

namespace {

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The desktop's colour, which nothing the programs draw has.
constexpr unsigned long kDesktop = 0x3366CC;

// Whether any pixel of the screen shows the desktop. The screen is read through shared memory: a
// read through the connection takes longer than the time being measured.
bool DesktopShows(Display* display, Window root, const SharedXImage& screen) {
  XImage* image = screen.Image();
  if (!XShmGetImage(display, root, image, 0, 0, AllPlanes)) return true;
  for (int y = 0; y < image->height; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(image->data + static_cast<std::size_t>(y) * image->bytes_per_line);
    for (int x = 0; x < image->width; ++x)
      if ((row[x] & 0xFFFFFF) == kDesktop) return true;
  }
  return false;
}

// Whether a small square in the middle of the screen holds anything but black or the desktop.
bool MiddleShowsAPicture(Display* display, Window root, int width, int height) {
  constexpr int kSide = 32;
  XImage* image = XGetImage(display, root, (width - kSide) / 2, (height - kSide) / 2, kSide, kSide, AllPlanes, ZPixmap);
  if (image == nullptr) return false;
  bool shown = false;
  for (int y = 0; y < kSide && !shown; ++y)
    for (int x = 0; x < kSide && !shown; ++x) {
      const unsigned long pixel = XGetPixel(image, x, y) & 0xFFFFFF;
      shown = pixel != 0 && pixel != kDesktop;
    }
  XDestroyImage(image);
  return shown;
}

// Watches the screen for `seconds` and prints what it saw.
bool Watch(Display* display, int damageEvent, double seconds) {
  const Window root = DefaultRootWindow(display);
  XWindowAttributes attributes;
  XGetWindowAttributes(display, root, &attributes);
  const SharedXImage screen(display, attributes.visual, attributes.depth, attributes.width, attributes.height);
  if (!screen.Usable()) {
    std::fprintf(stderr, "live_probe: cannot read the screen through shared memory\n");
    return false;
  }
  // A desktop that is not black, so that a part of the screen left uncovered shows; and a program
  // that drew on the root window leaves its last picture there.
  XSetWindowBackground(display, root, kDesktop);
  XClearWindow(display, root);
  // Drawing into any window on the screen damages the root window.
  const Damage damage = XDamageCreate(display, root, XDamageReportNonEmpty);
  XSync(display, False);
  std::printf("ready\n");
  std::fflush(stdout);

  const Clock::time_point start = Clock::now();
  PictureCount count;
  double covered = -1;
  pollfd connection{ConnectionNumber(display), POLLIN, 0};
  while (MillisecondsSince(start) < seconds * 1000) {
    if (XPending(display) == 0) {
      poll(&connection, 1, 50);
      continue;
    }
    XEvent event;
    XNextEvent(display, &event);
    if (event.type != damageEvent + XDamageNotify) continue;
    XDamageSubtract(display, damage, None, None);
    const double ms = MillisecondsSince(start);
    if (covered < 0 && !DesktopShows(display, root, screen)) covered = ms;
    count.Changed(ms,
                  [&] { return MiddleShowsAPicture(display, root, attributes.width, attributes.height); });
  }
  std::printf("covered-ms %.0f\n", covered);
  count.Print(seconds);
  XDamageDestroy(display, damage);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: live_probe SECONDS\n");
    return 2;
  }
  const double seconds = std::atof(argv[1]);
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "live_probe: no X display\n");
    return 1;
  }
  int damageEvent = 0;
  int damageError = 0;
  if (!XDamageQueryExtension(display, &damageEvent, &damageError)) {
    std::fprintf(stderr, "live_probe: the X server has no DAMAGE extension\n");
    return 1;
  }
  const bool watched = Watch(display, damageEvent, seconds);
  XCloseDisplay(display);
  return watched ? 0 : 1;
}
