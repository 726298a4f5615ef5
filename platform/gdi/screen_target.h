// Drawing on a part of the memory screen. Only the drawing layer's own sources include this.
#pragma once

#include <memory>

#include "platform/gdi/device_context.h"

namespace gdi {

class ScreenTarget : public DrawTarget {
 public:
  // The area in screen coordinates; it may reach beyond the screen.
  explicit ScreenTarget(RECT area);
  int Width() const override { return area_.right - area_.left; }
  int Height() const override { return area_.bottom - area_.top; }
  void Put(int x, int y, DWORD colour, BYTE systemIndex) override;

 private:
  RECT area_;
  LONG clipLeft_, clipTop_, clipRight_, clipBottom_;
};

std::unique_ptr<DrawTarget> WholeScreen();

}  // namespace gdi
