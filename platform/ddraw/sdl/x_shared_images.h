// Pictures put into an SDL window on X from images in shared memory (MIT-SHM), over a connection
// of our own beside SDL's, which keeps the window, its events and the sound. Each image is
// exactly the picture's size and goes to its place in the window in one put, which the server
// copies in one piece (a part of a larger image takes its slower way, row by row); the bars
// around the picture are filled by the server, and only when asked. Two images take turns, so that
// we never write one the server may still be reading: every put asks for a completion event, and
// an image is handed out again only once its events have come. The connection watches the
// window's size and exposures itself, since SDL hears of neither for a window a host lends.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

struct SDL_Window;

class XSharedImages {
 public:
  // For the window, or null when it is not on X, its display offers no shared memory that this
  // process can attach (a display on another machine), or its pixels are no 32-bit 0x..RRGGBB
  // words.
  static std::unique_ptr<XSharedImages> ForWindow(SDL_Window* window);
  ~XSharedImages();
  XSharedImages(const XSharedImages&) = delete;
  XSharedImages& operator=(const XSharedImages&) = delete;

  // Takes what the server said of the window since last asked: its size now, in pixels, and
  // whether any of it was exposed (its contents lost) in the meantime.
  void Watch(int& width, int& height, bool& exposed);

  struct Image {
    std::uint32_t* pixels;  // null when no image could be had
    std::size_t pitch;      // bytes from one row to the next
  };
  // The image to write the next picture into, width x height pixels; the images are made anew
  // when the size changes. Waits until the server is done with it.
  Image Next(int width, int height);
  // Puts the image Next gave last at (x, y) in the window.
  void Put(int x, int y);
  // The last image put, again at its place.
  void PutAgain();
  // Fills the window black outside the rectangle at (x, y) of width x height; all of it when the
  // rectangle is empty.
  void FillAround(int x, int y, int width, int height);

 private:
  struct Connection;
  explicit XSharedImages(std::unique_ptr<Connection> connection);
  std::unique_ptr<Connection> connection_;
};
