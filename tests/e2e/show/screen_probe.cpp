// Looks at what the X screen shows: prints how many distinct colours it holds (counting up to
// 1000) and how many of its pixels are not black, as "colours N nonblack M of T".
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <unordered_set>

int main() {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "screen_probe: no X display\n");
    return 1;
  }
  const Window root = DefaultRootWindow(display);
  XWindowAttributes attributes;
  XGetWindowAttributes(display, root, &attributes);
  XImage* image = XGetImage(display, root, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
  if (image == nullptr) {
    std::fprintf(stderr, "screen_probe: cannot read the screen\n");
    XCloseDisplay(display);
    return 1;
  }
  std::unordered_set<unsigned long> colours;
  long nonBlack = 0;
  for (int y = 0; y < image->height; ++y)
    for (int x = 0; x < image->width; ++x) {
      const unsigned long pixel = XGetPixel(image, x, y) & 0xFFFFFF;
      if (pixel != 0) ++nonBlack;
      if (colours.size() < 1000) colours.insert(pixel);
    }
  std::printf("colours %zu nonblack %ld of %ld\n", colours.size(), nonBlack,
              static_cast<long>(image->width) * image->height);
  XDestroyImage(image);
  XCloseDisplay(display);
  return 0;
}
