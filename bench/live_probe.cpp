// Watches what the X screen shows while a program runs, for the live benchmark: how long after it
// was started the first picture (anything not black in the middle of the screen) appeared, and how
// many times a second the screen was drawn after that. Prints "ready" once it watches, and at the
// end one line "first-picture-ms M frames-per-second F".
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "picture_count.h"

namespace {

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Whether a small square in the middle of the screen holds anything but black.
bool MiddleShowsAPicture(Display* display, Window root, int width, int height) {
  constexpr int kSide = 32;
  XImage* image = XGetImage(display, root, (width - kSide) / 2, (height - kSide) / 2, kSide, kSide, AllPlanes, ZPixmap);
  if (image == nullptr) return false;
  bool shown = false;
  for (int y = 0; y < kSide && !shown; ++y)
    for (int x = 0; x < kSide && !shown; ++x) shown = (XGetPixel(image, x, y) & 0xFFFFFF) != 0;
  XDestroyImage(image);
  return shown;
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
  const Window root = DefaultRootWindow(display);
  XWindowAttributes attributes;
  XGetWindowAttributes(display, root, &attributes);
  // A program that drew on the root window leaves its last picture there.
  XSetWindowBackground(display, root, BlackPixel(display, DefaultScreen(display)));
  XClearWindow(display, root);
  // Drawing into any window on the screen damages the root window.
  const Damage damage = XDamageCreate(display, root, XDamageReportNonEmpty);
  XSync(display, False);
  std::printf("ready\n");
  std::fflush(stdout);

  const Clock::time_point start = Clock::now();
  PictureCount count;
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
    count.Changed(MillisecondsSince(start),
                  [&] { return MiddleShowsAPicture(display, root, attributes.width, attributes.height); });
  }
  count.Print(seconds);
  XDamageDestroy(display, damage);
  XCloseDisplay(display);
  return 0;
}
