/*
 * Carries the dialog manager's requests to the system's dialog windows and the user's actions
 * back. Creating a view translates the layout's template, pixel rectangles and icons into plain
 * dialog_system types, has the window made, and wraps it in a view that forwards each call to it.
 * Clicks, keys and close requests travel the other way, through callbacks into the DialogEvents
 * given at creation. The backend must be installed before the manager can reach it; the fallback
 * owner window is file-wide state, read each time a view is created.
 */
#include "platform/framework/windows/windows_dialogs.h"

#include <cstdio>

#include "platform/framework/dialog_backend.h"
#include "platform/framework/windows/dialog_system.h"
#include "platform/win/window.h"

namespace {
std::uintptr_t g_owner = 0;

dialog_system::ControlKind KindOf(DialogControlKind kind) {
  switch (kind) {
    case DialogControlKind::CheckBox:
      return dialog_system::ControlKind::CheckBox;
    case DialogControlKind::PushButton:
      return dialog_system::ControlKind::PushButton;
    case DialogControlKind::DefPushButton:
      return dialog_system::ControlKind::DefPushButton;
    case DialogControlKind::Text:
      return dialog_system::ControlKind::Text;
    case DialogControlKind::RightText:
      return dialog_system::ControlKind::RightText;
    // Icon leaves the switch for the final return, so the function returns a value on every path.
    case DialogControlKind::Icon:
      break;
  }
  return dialog_system::ControlKind::Icon;
}

DialogKey KeyOf(dialog_system::Key key) {
  switch (key) {
    case dialog_system::Key::Tab:
      return DialogKey::Tab;
    case dialog_system::Key::ShiftTab:
      return DialogKey::ShiftTab;
    case dialog_system::Key::Space:
      return DialogKey::Space;
    case dialog_system::Key::Enter:
      return DialogKey::Enter;
    case dialog_system::Key::Escape:
      break;
  }
  return DialogKey::Escape;
}

dialog_system::Rect PlainRect(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }

// Sole owner of its system dialog, which is destroyed with the view. Control indexes pass through
// unchanged.
class WindowsDialogView final : public DialogView {
 public:
  explicit WindowsDialogView(std::unique_ptr<dialog_system::Dialog> dialog) : dialog_(std::move(dialog)) {}

  void SetCheck(int index, bool checked) override { dialog_->SetCheck(index, checked); }
  bool IsChecked(int index) const override { return dialog_->IsChecked(index); }
  void SetFocus(int index) override { dialog_->SetFocus(index); }
  int Focus() const override { return dialog_->Focus(); }
  RECT Rect() const override {
    const dialog_system::Rect r = dialog_->Place();
    return {r.left, r.top, r.right, r.bottom};
  }
  void MoveTo(POINT topLeft) override { dialog_->MoveTo(topLeft.x, topLeft.y); }
  void RunModal() override { dialog_->RunModal(); }
  void EndModal() override { dialog_->EndModal(); }

  std::uintptr_t Window() const { return dialog_->Window(); }

 private:
  std::unique_ptr<dialog_system::Dialog> dialog_;
};

class WindowsDialogs final : public DialogBackend {
 public:
  std::unique_ptr<DialogView> CreateView(const DialogLayout& layout, DialogView* owner,
                                         DialogEvents& events) override {
    const DialogTemplate& dialog = *layout.dialog;
    dialog_system::Frame frame;
    frame.caption = dialog.caption;
    // WS_CAPTION is two bits, WS_BORDER | WS_DLGFRAME (0x00800000 | 0x00400000), so the whole mask
    // is compared: a style with WS_BORDER alone would pass a plain non-zero test and wrongly get a
    // title bar.
    frame.titleBar = (dialog.style & WS_CAPTION) == WS_CAPTION;
    frame.systemMenu = (dialog.style & WS_SYSMENU) != 0;
    frame.modalFrame = (dialog.style & DS_MODALFRAME) != 0;
    frame.rect = PlainRect(layout.rect);
    std::vector<dialog_system::Control> controls;
    // The layout's rectangles and icons run parallel to the template's controls, so both need an
    // entry for every i. Pushing in template order keeps a control's index the same on both sides.
    for (std::size_t i = 0; i < dialog.controls.size(); ++i) {
      const DialogControl& control = dialog.controls[i];
      controls.push_back({KindOf(control.kind), control.id,
                          control.kind == DialogControlKind::Icon ? std::string() : control.text,
                          PlainRect(layout.controls[i]), layout.icons[i]});
    }
    // The callbacks hold `events` by reference, so it must outlive the window that may still
    // report to it.
    dialog_system::Events reports{
        [&events](int index) { events.OnClicked(index); },
        [&events](dialog_system::Key key) { events.OnKey(KeyOf(key)); },
        [&events] { events.OnCloseRequest(); },
    };
    // Every view this backend makes is a WindowsDialogView.
    const std::uintptr_t ownerWindow = owner ? static_cast<WindowsDialogView*>(owner)->Window() : g_owner;
    auto made = dialog_system::MakeDialog(frame, controls, ownerWindow, std::move(reports));
    if (!made) {
      std::fprintf(stderr, "flarnex: cannot open the dialog: the system would not make its window\n");
      return nullptr;
    }
    return std::make_unique<WindowsDialogView>(std::move(made));
  }

  DialogBaseUnits BaseUnits() override {
    const dialog_system::FontMeasures font = dialog_system::MeasureDialogFont();
    return BaseUnitsFromFont(font.widthOfAlphabet, font.lineHeight);
  }

  RECT WorkArea() override {
    const dialog_system::Rect area = dialog_system::WorkArea();
    return {area.left, area.top, area.right, area.bottom};
  }
};
}  // namespace

void InstallWindowsDialogBackend() {
  // Built on the first call and kept until the program exits, so the registered pointer stays
  // valid; calling again registers the same object.
  static WindowsDialogs backend;
  SetDialogBackend(&backend);
}

// Affects only views created afterwards without an owner view; dialogs already made keep their
// owner.
void SetWindowsDialogOwner(std::uintptr_t window) { g_owner = window; }
