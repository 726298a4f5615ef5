#include "platform/ddraw/wayland/wayland_presenter.h"

#include <cstring>

#include "platform/ddraw/deadline_clock.h"
#include "platform/ddraw/frame_pace.h"
#include "platform/win/wayland_window.h"

namespace {

constexpr std::uint64_t kFallbackPeriod = 1000000000u / 60;

}  // namespace

WaylandPresenter::WaylandPresenter(CanvasLookup lookup) : lookup_(lookup) {}
WaylandPresenter::WaylandPresenter() : WaylandPresenter(&WaylandCanvasFromHwnd) {}

void WaylandPresenter::SetWindow(HWND hwnd) {
  if (hwnd != hwnd_) Release();
  hwnd_ = hwnd;
}

WaylandCanvas* WaylandPresenter::Canvas() const { return hwnd_ != nullptr ? lookup_(hwnd_) : nullptr; }

int WaylandPresenter::RefreshesPerFrame() const { return ::RefreshesPerFrame(RefreshRate(), CurrentFramePace()); }

int WaylandPresenter::RefreshRate() const {
  const WaylandCanvas* canvas = Canvas();
  return canvas != nullptr ? (canvas->RefreshMilliHz() + 500) / 1000 : 0;
}

std::uint64_t WaylandPresenter::RefreshPeriod() const {
  const WaylandCanvas* canvas = Canvas();
  const int milliHz = canvas != nullptr ? canvas->RefreshMilliHz() : 0;
  return milliHz > 0 ? 1000000000000u / static_cast<std::uint64_t>(milliHz) : kFallbackPeriod;
}

bool WaylandPresenter::SetPictureSize(DWORD /*width*/, DWORD /*height*/) {
  WaylandCanvas* canvas = Canvas();
  if (canvas == nullptr) return false;
  scaler_.reset();  // the bars go with the black
  WaylandCanvas::Buffer buffer{};
  if (canvas->NextBuffer(buffer)) {
    for (int y = 0; y < buffer.height; ++y) {
      std::memset(reinterpret_cast<char*>(buffer.pixels) + static_cast<std::size_t>(y) * buffer.pitch, 0,
                  static_cast<std::size_t>(buffer.width) * 4);
    }
    *buffer.layout = 0;
    canvas->Commit(0, 0, buffer.width, buffer.height);
    lastShown_ = MonotonicNanoseconds();
  }
  return true;
}

void WaylandPresenter::Release() {
  scaler_.reset();
  pending_ = false;
  lastFlip_ = 0;
}

void WaylandPresenter::Present(const DisplayFrame& frame) {
  pending_ = false;
  WaylandCanvas* canvas = Canvas();
  if (canvas != nullptr && lastFlip_ != 0) {
    // The last picture stays on for its refreshes, the compositor calling back at each. Where it
    // sends no callback (a surface it does not show), a refresh's time stands in for one.
    const std::uint64_t period = RefreshPeriod();
    const int refreshes = RefreshesPerFrame();
    for (int refresh = 1; refresh <= refreshes; ++refresh) {
      if (refresh > 1) canvas->RequestFrame();
      const std::uint64_t due = lastFlip_ + static_cast<std::uint64_t>(refresh) * period;
      const std::uint64_t now = MonotonicNanoseconds();
      if (!canvas->WaitForFrame((due > now ? due : now) + period)) SleepUntil(due);
    }
  }
  Show(frame);
  lastFlip_ = MonotonicNanoseconds();
}

void WaylandPresenter::PaletteChanged(const DisplayFrame& frame) {
  // Fades change the palette far more often than the output refreshes; a change that comes
  // before the compositor took the last picture is shown with the next refresh.
  WaylandCanvas* canvas = Canvas();
  if (canvas == nullptr) return;
  // So is one made while a frame is being drawn, which its flip is about to show.
  const std::uint64_t framePeriod = RefreshPeriod() * static_cast<std::uint64_t>(RefreshesPerFrame());
  const bool frameUnderWay = lastFlip_ != 0 && MonotonicNanoseconds() < lastFlip_ + framePeriod;
  if (frameUnderWay || !canvas->WaitForFrame(0)) {
    pending_ = true;
    return;
  }
  pending_ = false;
  Show(frame);
}

void WaylandPresenter::WaitForVerticalBlank() {
  const std::uint64_t period = RefreshPeriod();
  const std::uint64_t now = MonotonicNanoseconds();
  WaylandCanvas* canvas = Canvas();
  if (canvas != nullptr && !canvas->FrameDue() && canvas->WaitForFrame(now + 2 * period)) {
    lastBlank_ = MonotonicNanoseconds();
  } else {
    // No picture waits for the compositor: the refreshes are taken to fall one period apart from
    // the last picture on.
    const std::uint64_t next = NextRefresh(now, period, lastShown_, lastBlank_);
    SleepUntil(next);
    lastBlank_ = next;
  }
  if (pending_) ShowCurrent();
}

void WaylandPresenter::ShowCurrent() {
  pending_ = false;
  DisplayFrame frame{};
  if (frameSource_ && frameSource_(frame)) Show(frame);
}

void WaylandPresenter::Show(const DisplayFrame& frame) {
  WaylandCanvas* canvas = Canvas();
  WaylandCanvas::Buffer buffer{};
  if (canvas == nullptr || !canvas->NextBuffer(buffer)) return;
  converter_.SetEntries(frame.entries);
  const int width = static_cast<int>(frame.width);
  const int height = static_cast<int>(frame.height);
  if (!scaler_ || !scaler_->Fits(width, height, buffer.width, buffer.height)) {
    scaler_.emplace(width, height, buffer.width, buffer.height);
    ++layout_;
  }
  const bool whole = *buffer.layout != layout_;
  if (whole) {
    scaler_->DrawBars(buffer.pixels, buffer.pitch);
    *buffer.layout = layout_;
  }
  scaler_->DrawPicture(converter_, frame.pixels, frame.pitch, buffer.pixels, buffer.pitch);
  if (whole) {
    canvas->Commit(0, 0, buffer.width, buffer.height);
  } else {
    const PicturePlace& place = scaler_->Place();
    canvas->Commit(place.x, place.y, place.width, place.height);
  }
  lastShown_ = MonotonicNanoseconds();
}
