// Dialog templates: the layout of a dialog box in dialog units, kept as a DIALOG resource in a
// small text format (described at the top of dialog_template.cpp), and the measures the dialog
// manager derives from it: pixels from dialog units, the tab order and the default button.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win/wintypes.h"

// Window styles a dialog template may name.
constexpr DWORD DS_MODALFRAME = 0x00000080;
constexpr DWORD DS_CENTER = 0x00000800;

// A control without an id of its own (labels and icons).
constexpr int IDC_STATIC = -1;

enum class DialogControlKind {
  CheckBox,       // automatic check box: a click toggles it
  PushButton,
  DefPushButton,  // the button that Enter presses
  Text,           // left-aligned label
  RightText,      // right-aligned label
  Icon,           // an ICON resource, drawn at its own size
};

struct DialogControl {
  DialogControlKind kind = DialogControlKind::Text;
  int id = IDC_STATIC;
  RECT units{};      // position and extent in dialog units (right/bottom exclusive)
  std::string text;  // the label; for an icon, the resource's name when it has no number
  WORD iconId = 0;   // for an icon given by number

  bool IsTabStop() const;
  bool IsButton() const { return kind == DialogControlKind::PushButton || kind == DialogControlKind::DefPushButton; }
  // The name to look the icon up by: a number or a string, as FindResourceA takes it.
  LPCSTR IconName() const { return iconId ? MAKEINTRESOURCEA(iconId) : text.c_str(); }
};

struct DialogTemplate {
  std::string caption;
  DWORD style = 0;
  RECT units{};  // position (relative to the owner, or the screen without one) and extent
  int fontSize = 0;
  std::string fontName;
  std::vector<DialogControl> controls;

  // Index of the control with this id, or -1.
  int IndexOf(int id) const;
  // The control focus starts on: the first tab stop, or -1 when there is none.
  int FirstTabStop() const;
  // The tab stop after (or before) control `from` in template order, wrapping around; -1 when
  // the dialog has no tab stop. From -1 it starts at the first (or the last).
  int NextTabStop(int from, bool forward) const;
  // The command Enter gives when no push button has the focus: the default push button's id,
  // IDOK when the template names none.
  int DefaultCommand() const;
};

// Reads a template; on a malformed line sets error to "line N: what" and returns nothing.
std::optional<DialogTemplate> ParseDialogTemplate(std::string_view text, std::string& error);

// Reads the DIALOG resource `name` of the module (null: the program's own); nothing when it is
// missing or malformed (the reason then goes to error).
std::optional<DialogTemplate> LoadDialogTemplate(HINSTANCE module, LPCSTR name, std::string& error);

// The dialog font's base units: the average width of its characters and the height of a line,
// in pixels. A dialog unit is a quarter of the first horizontally and an eighth of the second
// vertically.
struct DialogBaseUnits {
  int cx = 0;
  int cy = 0;
};

// Dialog units to pixels, rounding to the nearest pixel.
RECT DialogUnitsToPixels(const RECT& units, DialogBaseUnits base);
// The base units from a font's measures: the pixel width of the 52 letters A-Z and a-z in a row,
// and the height of a line.
DialogBaseUnits BaseUnitsFromFont(int widthOfAlphabet, int lineHeight);
