// The dialog template format: plain text, one statement a line. Lines starting with # and empty
// lines are skipped; words are separated by spaces or tabs.
//
//   DIALOG x y cx cy          position and extent in dialog units; the first statement
//   CAPTION "text"
//   STYLE NAME ...            WS_POPUP WS_VISIBLE WS_CAPTION WS_SYSMENU DS_MODALFRAME DS_CENTER
//   FONT size "face"
//   KIND id x y cx cy text    one control a line, in tab order
//
// KIND is CHECKBOX (automatic check box), PUSHBUTTON, DEFPUSHBUTTON, LTEXT, RTEXT or ICON; id
// is a number from 0 to 65535, or -1 for a control without one. Text is a "quoted string" in
// which \" and \\ stand for " and \. For an ICON the text names the icon resource: a bare
// number, or a "quoted name". Numbers are decimal; a position may be negative, an extent not.
#include "platform/framework/dialog_template.h"

#include <charconv>

#include "platform/win/message_box.h"
#include "platform/win/resources.h"
#include "platform/win/window.h"

bool DialogControl::IsTabStop() const {
  return kind == DialogControlKind::CheckBox || IsButton();
}

int DialogTemplate::IndexOf(int id) const {
  for (std::size_t i = 0; i < controls.size(); ++i)
    if (controls[i].id == id) return static_cast<int>(i);
  return -1;
}

int DialogTemplate::FirstTabStop() const { return NextTabStop(-1, true); }

int DialogTemplate::NextTabStop(int from, bool forward) const {
  const int n = static_cast<int>(controls.size());
  if (n == 0) return -1;
  int i = from < 0 || from >= n ? (forward ? n - 1 : 0) : from;
  for (int step = 0; step < n; ++step) {
    i = forward ? (i + 1) % n : (i + n - 1) % n;
    if (controls[static_cast<std::size_t>(i)].IsTabStop()) return i;
  }
  return -1;
}

int DialogTemplate::DefaultCommand() const {
  for (const DialogControl& c : controls)
    if (c.kind == DialogControlKind::DefPushButton) return c.id;
  return IDOK;
}

namespace {
struct Named {
  std::string_view name;
  DWORD value;
};

constexpr Named kStyles[] = {
    {"WS_POPUP", WS_POPUP},     {"WS_VISIBLE", WS_VISIBLE},       {"WS_CAPTION", WS_CAPTION},
    {"WS_SYSMENU", WS_SYSMENU}, {"DS_MODALFRAME", DS_MODALFRAME}, {"DS_CENTER", DS_CENTER},
};

struct NamedKind {
  std::string_view name;
  DialogControlKind kind;
};

constexpr NamedKind kKinds[] = {
    {"CHECKBOX", DialogControlKind::CheckBox}, {"PUSHBUTTON", DialogControlKind::PushButton},
    {"DEFPUSHBUTTON", DialogControlKind::DefPushButton}, {"LTEXT", DialogControlKind::Text},
    {"RTEXT", DialogControlKind::RightText}, {"ICON", DialogControlKind::Icon},
};

// Splits one line into words; a quoted word keeps its spaces and loses its quotes.
class Words {
 public:
  explicit Words(std::string_view line) : line_(line) {}

  // The next word; false at the end of the line or on a broken quote (then error is set).
  bool Next(std::string& word, bool& quoted, std::string& error) {
    while (pos_ < line_.size() && (line_[pos_] == ' ' || line_[pos_] == '\t')) ++pos_;
    if (pos_ >= line_.size()) return false;
    word.clear();
    quoted = line_[pos_] == '"';
    if (!quoted) {
      while (pos_ < line_.size() && line_[pos_] != ' ' && line_[pos_] != '\t') word += line_[pos_++];
      return true;
    }
    ++pos_;
    while (pos_ < line_.size() && line_[pos_] != '"') {
      if (line_[pos_] == '\\') {
        if (pos_ + 1 >= line_.size() || (line_[pos_ + 1] != '"' && line_[pos_ + 1] != '\\')) {
          error = "unknown escape in a quoted text";
          return false;
        }
        ++pos_;
      }
      word += line_[pos_++];
    }
    if (pos_ >= line_.size()) {
      error = "quoted text without its closing quote";
      return false;
    }
    ++pos_;
    return true;
  }

 private:
  std::string_view line_;
  std::size_t pos_ = 0;
};

bool ParseInt(const std::string& word, int low, int high, int& out) {
  int value = 0;
  const char* end = word.data() + word.size();
  auto [ptr, ec] = std::from_chars(word.data(), end, value);
  if (ec != std::errc() || ptr != end || value < low || value > high) return false;
  out = value;
  return true;
}

// Dialog coordinates travel in 16 bits.
constexpr int kMinUnit = -32768;
constexpr int kMaxUnit = 32767;

// Reads "x y cx cy" into a rectangle.
bool ParseRect(Words& words, RECT& rect, std::string& error) {
  int v[4];
  std::string word;
  bool quoted = false;
  for (int i = 0; i < 4; ++i) {
    const int low = i < 2 ? kMinUnit : 0;
    if (!words.Next(word, quoted, error) || quoted || !ParseInt(word, low, kMaxUnit, v[i])) {
      if (error.empty()) error = "expected x y cx cy";
      return false;
    }
  }
  rect = {v[0], v[1], v[0] + v[2], v[1] + v[3]};
  return true;
}

// The rest of the statement: exactly one word, quoted unless bare words are allowed.
bool ParseLastWord(Words& words, bool bareAllowed, std::string& word, bool& quoted, std::string& error) {
  if (!words.Next(word, quoted, error)) {
    if (error.empty()) error = "expected a quoted text";
    return false;
  }
  if (!quoted && !bareAllowed) {
    error = "expected a quoted text";
    return false;
  }
  std::string extra;
  bool extraQuoted = false;
  if (words.Next(extra, extraQuoted, error)) {
    error = "unexpected words at the end of the line";
    return false;
  }
  return error.empty();
}

bool ParseControl(DialogControlKind kind, Words& words, DialogControl& control, std::string& error) {
  control.kind = kind;
  std::string word;
  bool quoted = false;
  if (!words.Next(word, quoted, error) || quoted || !ParseInt(word, -1, 65535, control.id)) {
    if (error.empty()) error = "expected a control id (-1 for none)";
    return false;
  }
  if (!ParseRect(words, control.units, error)) return false;
  if (!ParseLastWord(words, kind == DialogControlKind::Icon, word, quoted, error)) return false;
  if (kind == DialogControlKind::Icon && !quoted) {
    int id = 0;
    if (!ParseInt(word, 1, 65535, id)) {
      error = "an icon is a resource number or a quoted name";
      return false;
    }
    control.iconId = static_cast<WORD>(id);
  } else {
    control.text = word;
  }
  return true;
}

bool ParseStatement(std::string_view line, bool first, DialogTemplate& dialog, std::string& error) {
  Words words(line);
  std::string keyword, word;
  bool quoted = false;
  words.Next(keyword, quoted, error);
  if (first != (keyword == "DIALOG")) {
    error = first ? "a template starts with DIALOG x y cx cy" : "DIALOG given twice";
    return false;
  }
  if (keyword == "DIALOG") {
    if (!ParseRect(words, dialog.units, error)) return false;
    if (words.Next(word, quoted, error)) error = "unexpected words at the end of the line";
    return error.empty();
  }
  if (keyword == "CAPTION") return ParseLastWord(words, false, dialog.caption, quoted, error);
  if (keyword == "FONT") {
    if (!words.Next(word, quoted, error) || quoted || !ParseInt(word, 1, 255, dialog.fontSize)) {
      if (error.empty()) error = "expected FONT size \"face\"";
      return false;
    }
    return ParseLastWord(words, false, dialog.fontName, quoted, error);
  }
  if (keyword == "STYLE") {
    while (words.Next(word, quoted, error)) {
      const Named* found = nullptr;
      for (const Named& s : kStyles)
        if (!quoted && s.name == word) found = &s;
      if (!found) {
        error = "unknown style " + word;
        return false;
      }
      dialog.style |= found->value;
    }
    return error.empty();
  }
  for (const NamedKind& k : kKinds) {
    if (k.name != keyword) continue;
    DialogControl control;
    if (!ParseControl(k.kind, words, control, error)) return false;
    dialog.controls.push_back(std::move(control));
    return true;
  }
  error = "unknown statement " + keyword;
  return false;
}
}  // namespace

std::optional<DialogTemplate> ParseDialogTemplate(std::string_view text, std::string& error) {
  DialogTemplate dialog;
  bool first = true;
  int number = 0;
  while (!text.empty()) {
    const std::size_t eol = text.find('\n');
    std::string_view line = text.substr(0, eol);
    text = eol == std::string_view::npos ? std::string_view() : text.substr(eol + 1);
    ++number;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const std::size_t start = line.find_first_not_of(" \t");
    if (start == std::string_view::npos || line[start] == '#') continue;
    std::string why;
    if (!ParseStatement(line, first, dialog, why)) {
      error = "line " + std::to_string(number) + ": " + why;
      return std::nullopt;
    }
    first = false;
  }
  if (first) {
    error = "empty template";
    return std::nullopt;
  }
  error.clear();
  return dialog;
}

std::optional<DialogTemplate> LoadDialogTemplate(HINSTANCE module, LPCSTR name, std::string& error) {
  HRSRC found = FindResourceA(module, name, RT_DIALOG);
  const auto* bytes = static_cast<const char*>(LockResource(LoadResource(module, found)));
  if (!bytes) {
    error = "no such dialog template";
    return std::nullopt;
  }
  return ParseDialogTemplate(std::string_view(bytes, SizeofResource(module, found)), error);
}

namespace {
// a * b / c rounded to the nearest integer, halves away from zero.
LONG MulDivRounded(LONG a, int b, int c) {
  const long long product = static_cast<long long>(a) * b;
  const long long half = c / 2;
  return static_cast<LONG>(product >= 0 ? (product + half) / c : -((-product + half) / c));
}
}  // namespace

RECT DialogUnitsToPixels(const RECT& units, DialogBaseUnits base) {
  return {MulDivRounded(units.left, base.cx, 4), MulDivRounded(units.top, base.cy, 8),
          MulDivRounded(units.right, base.cx, 4), MulDivRounded(units.bottom, base.cy, 8)};
}

DialogBaseUnits BaseUnitsFromFont(int widthOfAlphabet, int lineHeight) {
  // The average over 26 pairs of letters, rounded: half a pixel counts up.
  return {(widthOfAlphabet / 26 + 1) / 2, lineHeight};
}
