// Looks at what the X screen shows, or the part of it given as X Y WIDTH HEIGHT (one monitor):
// prints how many distinct colours it holds (counting up to 1000) and how many of its pixels are
// not black, as "colours N nonblack M of T". With a colour RRGGBB after the part, the line goes
// on with " desktop D": how many pixels have that colour, which a test gives the desktop so that
// any of it left uncovered is found.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstdlib>
#include <unordered_set>

int main(int argc, char** argv) {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "screen_probe: no X display\n");
    return 1;
  }
  const Window root = DefaultRootWindow(display);
  XWindowAttributes attributes;
  XGetWindowAttributes(display, root, &attributes);
  int x = 0, y = 0, width = attributes.width, height = attributes.height;
  long desktopColour = -1;
  if (argc == 6) desktopColour = std::strtol(argv[5], nullptr, 16);
  if (argc == 5 || argc == 6) {
    x = std::atoi(argv[1]);
    y = std::atoi(argv[2]);
    width = std::atoi(argv[3]);
    height = std::atoi(argv[4]);
  }
  XImage* image = XGetImage(display, root, x, y, static_cast<unsigned>(width), static_cast<unsigned>(height),
                            AllPlanes, ZPixmap);
  if (image == nullptr) {
    std::fprintf(stderr, "screen_probe: cannot read the screen\n");
    XCloseDisplay(display);
    return 1;
  }
  std::unordered_set<unsigned long> colours;
  long nonBlack = 0, desktop = 0;
  for (int row = 0; row < image->height; ++row)
    for (int column = 0; column < image->width; ++column) {
      const unsigned long pixel = XGetPixel(image, column, row) & 0xFFFFFF;
      if (pixel != 0) ++nonBlack;
      if (static_cast<long>(pixel) == desktopColour) ++desktop;
      if (colours.size() < 1000) colours.insert(pixel);
    }
  std::printf("colours %zu nonblack %ld of %ld", colours.size(), nonBlack,
              static_cast<long>(image->width) * image->height);
  if (desktopColour >= 0) std::printf(" desktop %ld", desktop);
  std::printf("\n");
  XDestroyImage(image);
  XCloseDisplay(display);
  return 0;
}
