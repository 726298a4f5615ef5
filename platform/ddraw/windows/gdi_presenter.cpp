/*
 * Draws frames into an in-memory image of the window and copies it to the screen, with the pacer
 * consulted on timing. Flips, palette changes and exposures all go through Show, which makes the
 * image and the scaler on demand. Dropping either one is therefore enough to have the next frame
 * draw the bars again and put the whole window.
 */
#include "platform/ddraw/windows/gdi_presenter.h"

#include <cstring>

GdiPresenter::GdiPresenter() { pacer_.SetRefreshWait(&windows_display::WaitForComposedRefresh); }

void GdiPresenter::SetWindow(std::uintptr_t window) {
  Release();
  window_ = window;
}

windows_display::WindowImage* GdiPresenter::Window() {
  if (image_ == nullptr && window_ != 0) image_ = std::make_unique<windows_display::WindowImage>(window_);
  return image_.get();
}

bool GdiPresenter::SetPictureSize(DWORD /*width*/, DWORD /*height*/) {
  int width = 0;
  int height = 0;
  windows_display::WindowImage* window = Window();
  if (window == nullptr || !window->ClientSize(width, height)) return false;
  // The Image call below may use up the fresh flag, so a missing scaler is what tells Show to
  // write the bars.
  scaler_.reset();  // the bars go with the black
  const windows_display::WindowImage::Pixels image = window->Image(width, height);
  if (image.pixels == nullptr) return true;  // a window of no size yet: its first frame draws it
  std::memset(image.pixels, 0, image.pitch * static_cast<std::size_t>(height));
  window->Put(0, 0, width, height);
  pacer_.Shown();
  return true;
}

void GdiPresenter::Release() {
  scaler_.reset();
  image_.reset();
}

void GdiPresenter::Present(const DisplayFrame& frame) {
  Show(frame);
  pacer_.Flipped();
}

void GdiPresenter::PaletteChanged(const DisplayFrame& frame) {
  if (pacer_.ShowsPaletteChangeNow()) Show(frame);
}

void GdiPresenter::WaitForVerticalBlank() {
  if (pacer_.WaitForVerticalBlank()) ShowCurrent();
}

void GdiPresenter::ShowCurrent() {
  pacer_.TakeHeld();
  // Set before the frame is asked for: if there is none, or Show returns early, the flag stays set
  // and the next frame drawn puts the whole window.
  wholeWindowDue_ = true;
  DisplayFrame frame{};
  if (frameSource_ && frameSource_(frame)) Show(frame);
}

void GdiPresenter::Show(const DisplayFrame& frame) {
  int windowWidth = 0;
  int windowHeight = 0;
  windows_display::WindowImage* window = Window();
  if (window == nullptr || !window->ClientSize(windowWidth, windowHeight)) return;
  const windows_display::WindowImage::Pixels image = window->Image(windowWidth, windowHeight);
  if (image.pixels == nullptr) return;
  converter_.SetEntries(frame.entries);
  const int width = static_cast<int>(frame.width);
  const int height = static_cast<int>(frame.height);
  // A new image holds no bars yet.
  if (image.fresh || !scaler_ || !scaler_->Fits(width, height, windowWidth, windowHeight)) {
    scaler_.emplace(width, height, windowWidth, windowHeight);
    scaler_->DrawBars(image.pixels, image.pitch);
    // The new bars are only in the image so far; putting just the picture's rectangle would leave
    // the old surroundings on screen.
    wholeWindowDue_ = true;
  }
  scaler_->DrawPicture(converter_, frame.pixels, frame.pitch, image.pixels, image.pitch);
  if (wholeWindowDue_) {
    window->Put(0, 0, windowWidth, windowHeight);
    wholeWindowDue_ = false;
  } else {
    const PicturePlace& place = scaler_->Place();
    window->Put(place.x, place.y, place.width, place.height);
  }
  pacer_.Shown();
}
