// An X image in memory shared with the server, for the live benchmark's programs: the screen read
// or a picture put without its pixels going through the connection.
#pragma once

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <cstddef>

class SharedXImage {
 public:
  SharedXImage(Display* display, Visual* visual, int depth, int width, int height) : display_(display) {
    image_ = XShmCreateImage(display, visual, static_cast<unsigned>(depth), ZPixmap, nullptr, &segment_,
                             static_cast<unsigned>(width), static_cast<unsigned>(height));
    if (image_ == nullptr) return;
    segment_.shmid = shmget(IPC_PRIVATE, static_cast<std::size_t>(image_->bytes_per_line) * image_->height, IPC_CREAT | 0600);
    if (segment_.shmid < 0) return;
    void* address = shmat(segment_.shmid, nullptr, 0);
    // Marked for removal now, so that it goes with the last process that has it attached.
    shmctl(segment_.shmid, IPC_RMID, nullptr);
    if (address == reinterpret_cast<void*>(-1)) return;
    segment_.shmaddr = image_->data = static_cast<char*>(address);
    segment_.readOnly = False;
    attached_ = XShmAttach(display, &segment_) != 0;
    XSync(display, False);
  }
  ~SharedXImage() {
    if (attached_) XShmDetach(display_, &segment_);
    if (segment_.shmaddr != nullptr) shmdt(segment_.shmaddr);
    if (image_ != nullptr) {
      image_->data = nullptr;
      XDestroyImage(image_);
    }
  }
  SharedXImage(const SharedXImage&) = delete;
  SharedXImage& operator=(const SharedXImage&) = delete;

  // Whether the server has the memory, with one 32-bit word per pixel.
  bool Usable() const { return attached_ && image_->bits_per_pixel == 32; }
  XImage* Image() const { return image_; }

 private:
  Display* display_;
  XImage* image_ = nullptr;
  XShmSegmentInfo segment_{};
  bool attached_ = false;
};
