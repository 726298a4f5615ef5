#include "platform/gdi/window_target.h"

#include <cstdint>
#include <vector>

#include "platform/gdi/windows/window_pixels_system.h"
#include "platform/win/native_window.h"
#include "platform/win/window.h"

namespace gdi {
namespace {

// The client area of a window on the system window of its top-level window: a child window draws
// at its place in that one, clipped to its own size. What a drawing puts is gathered and goes to
// the system window in one piece when the drawing ends; the pixels it left alone keep what the
// window shows.
class SystemWindowTarget : public DrawTarget {
 public:
  SystemWindowTarget(std::uintptr_t window, POINT origin, SIZE size) : window_(window), origin_(origin), size_(size) {}
  int Width() const override { return size_.cx; }
  int Height() const override { return size_.cy; }
  bool Begin() override {
    pixels_.clear();
    written_.clear();
    left_ = size_.cx;
    top_ = size_.cy;
    right_ = bottom_ = 0;
    count_ = 0;
    return true;
  }
  void End() override {
    if (right_ <= left_ || bottom_ <= top_) return;
    const std::size_t first = Index(left_, top_);
    // A drawing that covered its whole rectangle need not read what the window shows there.
    const bool whole = count_ == static_cast<std::size_t>(right_ - left_) * static_cast<std::size_t>(bottom_ - top_);
    windows_drawing::PutPixels(window_, origin_.x + left_, origin_.y + top_, right_ - left_, bottom_ - top_,
                               pixels_.data() + first, static_cast<std::size_t>(size_.cx),
                               whole ? nullptr : written_.data() + first);
  }
  void Put(int x, int y, DWORD colour, BYTE) override {
    if (x < 0 || y < 0 || x >= size_.cx || y >= size_.cy) return;
    if (pixels_.empty()) {
      pixels_.assign(static_cast<std::size_t>(size_.cx) * static_cast<std::size_t>(size_.cy), 0);
      written_.assign(pixels_.size(), 0);
    }
    const std::size_t at = Index(x, y);
    pixels_[at] = colour & 0xFFFFFFu;
    if (written_[at] == 0) ++count_;
    written_[at] = 1;
    if (x < left_) left_ = x;
    if (y < top_) top_ = y;
    if (x + 1 > right_) right_ = x + 1;
    if (y + 1 > bottom_) bottom_ = y + 1;
  }

 private:
  std::size_t Index(int x, int y) const {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(size_.cx) + static_cast<std::size_t>(x);
  }

  std::uintptr_t window_;
  POINT origin_;
  SIZE size_;
  std::vector<std::uint32_t> pixels_;  // the area's, made at the first point
  std::vector<std::uint8_t> written_;
  int left_ = 0;  // the rectangle of the points put, right and bottom exclusive
  int top_ = 0;
  int right_ = 0;
  int bottom_ = 0;
  std::size_t count_ = 0;  // of the points put, each once
};

}  // namespace

std::unique_ptr<DrawTarget> DisplayWindowTarget(HWND hwnd) {
  const std::uintptr_t window = NativeWindowFromHwnd(hwnd);
  if (window == 0) return nullptr;
  const ClientPlace place = ClientPlaceInTopLevel(hwnd);
  return std::make_unique<SystemWindowTarget>(window, place.offset, place.size);
}

}  // namespace gdi
