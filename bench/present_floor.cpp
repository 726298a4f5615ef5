// What presenting a picture costs at the least, for the live benchmark: a full-screen window in
// which, RATE times a second, an image of the 4:3 picture's place is filled once (memset, as a
// fill of new pixels) and put by the X server from shared memory, waiting for the server's
// completion before the next. The show does that and more (it converts and scales the picture
// into the image), so its CPU and the server's beside it are compared with this program's.
//
//   present_floor RATE
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "shared_x_image.h"

namespace {

timespec After(timespec at, long nanoseconds) {
  at.tv_nsec += nanoseconds;
  at.tv_sec += at.tv_nsec / 1000000000;
  at.tv_nsec %= 1000000000;
  return at;
}

}  // namespace

int main(int argc, char** argv) {
  const int rate = argc == 2 ? std::atoi(argv[1]) : 0;
  if (rate <= 0) {
    std::fprintf(stderr, "usage: present_floor RATE\n");
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "present_floor: no X display\n");
    return 1;
  }
  const int screen = DefaultScreen(display);
  const int width = DisplayWidth(display, screen);
  const int height = DisplayHeight(display, screen);
  // The place of a 640 x 480 picture kept in shape, centred, as the show puts it.
  int placeWidth = width;
  int placeHeight = height;
  if (static_cast<long long>(width) * 3 > static_cast<long long>(height) * 4) {
    placeWidth = height * 4 / 3;
  } else {
    placeHeight = width * 3 / 4;
  }
  XSetWindowAttributes attributes{};
  attributes.background_pixel = BlackPixel(display, screen);
  attributes.override_redirect = True;
  const Window window = XCreateWindow(display, RootWindow(display, screen), 0, 0, static_cast<unsigned>(width),
                                      static_cast<unsigned>(height), 0, CopyFromParent, InputOutput, CopyFromParent,
                                      CWBackPixel | CWOverrideRedirect, &attributes);
  XMapRaised(display, window);
  const SharedXImage image(display, DefaultVisual(display, screen), DefaultDepth(display, screen), placeWidth,
                           placeHeight);
  if (!image.Usable()) {
    std::fprintf(stderr, "present_floor: the X server cannot share memory with us\n");
    return 1;
  }
  const int completion = XShmGetEventBase(display) + ShmCompletion;
  const GC gc = XCreateGC(display, window, 0, nullptr);
  XImage* pixels = image.Image();
  const std::size_t bytes = static_cast<std::size_t>(pixels->bytes_per_line) * pixels->height;
  const long beat = 1000000000L / rate;
  timespec due;
  clock_gettime(CLOCK_MONOTONIC, &due);
  for (unsigned frame = 0;; ++frame) {
    std::memset(pixels->data, static_cast<int>(frame * 37 + 1), bytes);
    XShmPutImage(display, window, gc, pixels, 0, 0, (width - placeWidth) / 2, (height - placeHeight) / 2,
                 static_cast<unsigned>(placeWidth), static_cast<unsigned>(placeHeight), True);
    XEvent event;
    do {
      XNextEvent(display, &event);
    } while (event.type != completion);
    due = After(due, beat);
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &due, nullptr) != 0) {
    }
  }
}
