// The seam between the dialog manager (CDialog) and what puts a dialog on the screen. The
// program installs the GTK backend (platform/gtk); tests install the scripted one
// (dialog_scripted.h). The dialog manager decides everything a user can tell apart: where the
// dialog and its controls go, which control has the focus, what a key does, which command a
// button gives. A backend only shows that and reports what the user did.
#pragma once

#include <memory>
#include <span>
#include <vector>

#include "platform/framework/dialog_template.h"
#include "platform/win/icon_pictures.h"
#include "platform/win/wintypes.h"

// The keys the dialog manager handles itself.
enum class DialogKey { Tab, ShiftTab, Space, Enter, Escape };

// A dialog as a backend builds it: the template, and the pixels worked out from it.
struct DialogLayout {
  const DialogTemplate* dialog = nullptr;
  // Where the dialog is on the screen: its window's top-left corner and the size of its client
  // area. A frame that the desktop draws around the window comes on top of that.
  RECT rect{};
  std::vector<RECT> controls;                // each control in client pixels, in template order
  // Each icon control's PNG, the one of its icon's sizes that best fills its place; empty when
  // missing.
  std::vector<std::span<const BYTE>> icons;
};

// What the user did, reported by the backend to the dialog manager.
class DialogEvents {
 public:
  // Control `index` was clicked; an automatic check box has already changed its state.
  virtual void OnClicked(int index) = 0;
  // One of the dialog manager's keys was pressed.
  virtual void OnKey(DialogKey key) = 0;
  // The window's close button.
  virtual void OnCloseRequest() = 0;

 protected:
  ~DialogEvents() = default;
};

// One dialog on the screen. Destroying it takes the window away.
class DialogView {
 public:
  virtual ~DialogView() = default;
  virtual void SetCheck(int index, bool checked) = 0;
  virtual bool IsChecked(int index) const = 0;
  virtual void SetFocus(int index) = 0;
  // The control with the keyboard focus, or -1.
  virtual int Focus() const = 0;
  // Where the dialog is now (the user may have moved it): see DialogLayout::rect.
  virtual RECT Rect() const = 0;
  // Places the window's top-left corner at this screen position.
  virtual void MoveTo(POINT topLeft) = 0;
  // Shows the dialog and returns once EndModal has been called (or, for a backend that cannot
  // wait, when there is nothing left to wait for).
  virtual void RunModal() = 0;
  virtual void EndModal() = 0;
};

class DialogBackend {
 public:
  virtual ~DialogBackend() = default;
  // Builds the dialog's window and controls, not yet shown; null when that is impossible (no
  // display). The owner, when given, is the dialog this one opens over.
  virtual std::unique_ptr<DialogView> CreateView(const DialogLayout& layout, DialogView* owner,
                                                 DialogEvents& events) = 0;
  // The dialog font's base units.
  virtual DialogBaseUnits BaseUnits() = 0;
  // The part of the primary screen that windows may cover, in screen pixels.
  virtual RECT WorkArea() = 0;
};

// The PNG pictures of the program's ICON resource `name` (a number or a name), one per size it
// holds; none when it is missing or unreadable.
std::vector<IconPicture> ProgramIconPictures(LPCSTR name);

// The process-wide backend; null until one is installed (dialogs then fail to open).
DialogBackend* GetDialogBackend();
void SetDialogBackend(DialogBackend* backend);
