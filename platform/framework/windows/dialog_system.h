// Dialog windows of the system itself, behind plain types so that the dialog backend
// (windows_dialogs.cpp) can use them without the system's headers. A window is made from what the
// dialog manager worked out: its frame, and each control at its place in pixels. What the user
// does is reported, not acted on: the manager decides what a click or a key means.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace dialog_system {

struct Rect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};

enum class ControlKind { CheckBox, PushButton, DefPushButton, Text, RightText, Icon };

struct Control {
  ControlKind kind = ControlKind::Text;
  int id = -1;                          // -1: none of its own
  std::string text;                     // UTF-8; an icon has none
  Rect rect;                            // in the dialog's client pixels
  std::span<const unsigned char> png;  // an icon's picture; empty when it has none
};

struct Frame {
  std::string caption;  // UTF-8
  bool titleBar = false;
  bool systemMenu = false;
  bool modalFrame = false;
  // The window's top-left corner on the screen, and the size of its client area.
  Rect rect;
};

enum class Key { Tab, ShiftTab, Space, Enter, Escape };

struct Events {
  std::function<void(int index)> clicked;  // a check box has already changed
  std::function<void(Key key)> key;
  std::function<void()> close;             // the close button, or the system ending the dialog
};

class Dialog {
 public:
  virtual ~Dialog() = default;
  virtual void SetCheck(int index, bool checked) = 0;
  virtual bool IsChecked(int index) const = 0;
  virtual void SetFocus(int index) = 0;
  virtual int Focus() const = 0;  // -1: none of the controls
  virtual Rect Place() const = 0;  // as Frame::rect
  virtual void MoveTo(int left, int top) = 0;
  virtual void RunModal() = 0;
  virtual void EndModal() = 0;
  virtual std::uintptr_t Window() const = 0;
};

// Makes the window, hidden, with `owner` (a window handle, 0 for none) as its owner; null when
// the system refuses it.
std::unique_ptr<Dialog> MakeDialog(const Frame& frame, const std::vector<Control>& controls,
                                   std::uintptr_t owner, Events events);

// The dialog font, which every dialog's texts use: the width of the 52 letters A-Z and a-z in
// a row and the height of a line, in pixels.
struct FontMeasures {
  int widthOfAlphabet = 0;
  int lineHeight = 0;
};
FontMeasures MeasureDialogFont();

// The part of the primary screen that windows may cover.
Rect WorkArea();

}  // namespace dialog_system
