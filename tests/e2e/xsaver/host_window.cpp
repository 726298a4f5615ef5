// Stands in for a screen-saver host under X:
//   host_window window      maps a 640 x 480 window of its own, prints its id, keeps it until
//                           a termination signal comes
//   host_window probe ID    prints how many of the window's pixels are not black, as "nonblack N of T"
//   host_window toplevels   prints the ids of the viewable top-level windows, one a line
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <poll.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Written by the signal handler and polled by the main loop; a volatile sig_atomic_t is a type a
// handler may portably write.
volatile std::sig_atomic_t g_stop = 0;

// Ends the program when there is no display, so callers need no null check.
Display* Open() {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "host_window: no X display\n");
    std::exit(1);
  }
  return display;
}

int Lend() {
  struct sigaction action{};
  action.sa_handler = [](int) { g_stop = 1; };
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);
  Display* display = Open();
  const int screen = DefaultScreen(display);
  XSetWindowAttributes attributes{};
  attributes.background_pixel = BlackPixel(display, screen);
  // StructureNotifyMask is what brings the MapNotify that the wait below depends on.
  attributes.event_mask = StructureNotifyMask | ExposureMask;
  const Window window = XCreateWindow(display, RootWindow(display, screen), 0, 0, 640, 480, 0, CopyFromParent,
                                      InputOutput, CopyFromParent, CWBackPixel | CWEventMask, &attributes);
  XStoreName(display, window, "host window");
  XMapRaised(display, window);
  // XNextEvent blocks, and other events are thrown away. The id is printed only once the window is
  // mapped, so whoever reads it can use the window at once.
  for (XEvent event; XNextEvent(display, &event), event.type != MapNotify;) {
  }
  std::printf("0x%lx\n", window);
  // Output to a pipe is buffered, and without the flush the reader would wait for an id while this
  // process keeps running.
  std::fflush(stdout);
  pollfd watched{ConnectionNumber(display), POLLIN, 0};
  while (!g_stop) {
    // Emptied before polling, because events that Xlib has already read into its queue no longer
    // make the socket readable.
    while (XPending(display)) {
      XEvent event;
      XNextEvent(display, &event);
    }
    // The timeout bounds the delay when a signal arrives between the test of g_stop and this call:
    // the flag is seen within about 200 ms.
    poll(&watched, 1, 200);
  }
  XDestroyWindow(display, window);
  XCloseDisplay(display);
  return 0;
}

int Probe(const char* id) {
  Display* display = Open();
  // Base 0 accepts the 0x form that the other two modes print, as well as decimal.
  const Window window = std::strtoul(id, nullptr, 0);
  XWindowAttributes attributes;
  XImage* image = nullptr;
  // The image stays null when either the attributes or the pixels cannot be read, so one check
  // covers both.
  if (XGetWindowAttributes(display, window, &attributes))
    image = XGetImage(display, window, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
  if (image == nullptr) {
    std::fprintf(stderr, "host_window: cannot read window %s\n", id);
    return 1;
  }
  long nonBlack = 0;
  for (int y = 0; y < image->height; ++y)
    for (int x = 0; x < image->width; ++x) nonBlack += (XGetPixel(image, x, y) & 0xFFFFFF) != 0;
  std::printf("nonblack %ld of %ld\n", nonBlack, static_cast<long>(image->width) * image->height);
  XDestroyImage(image);
  XCloseDisplay(display);
  return 0;
}

int TopLevels() {
  Display* display = Open();
  Window root = 0, parent = 0;
  Window* children = nullptr;
  unsigned count = 0;
  XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count);
  for (unsigned i = 0; i < count; ++i) {
    XWindowAttributes attributes;
    // Viewable means mapped with all ancestors mapped, which leaves out the hidden helper windows
    // that programs create.
    if (XGetWindowAttributes(display, children[i], &attributes) && attributes.map_state == IsViewable)
      std::printf("0x%lx\n", children[i]);
  }
  if (children) XFree(children);
  XCloseDisplay(display);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "window") == 0) return Lend();
  if (argc == 3 && std::strcmp(argv[1], "probe") == 0) return Probe(argv[2]);
  if (argc == 2 && std::strcmp(argv[1], "toplevels") == 0) return TopLevels();
  std::fprintf(stderr, "usage: host_window window | probe ID | toplevels\n");
  // 2 marks wrong usage, while 1 means that the display or the window could not be read.
  return 2;
}
