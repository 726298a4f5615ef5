/*
 * Splits ini text into records that hold each line's text, ending, section and key, then looks up
 * and edits values on that list. Parse builds the list, Get searches it, Set rewrites or adds
 * records, and Text joins them behind the byte-order marks. Set writes its arguments unchecked, so
 * it relies on the caller to have passed them through the IsValid functions.
 */
#include "platform/win/ini_document.h"

#include <algorithm>

#include "platform/win/strings.h"

namespace {

std::string_view Trim(std::string_view s) {
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

// Comparing sizes first matters because lstrcmpiA stops at a NUL; the copies supply the terminator
// that a string_view lacks.
bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && lstrcmpiA(std::string(a).c_str(), std::string(b).c_str()) == 0;
}

// Control characters would make the file read as damaged, or split a line in two.
bool HasControl(std::string_view s) {
  // Without the cast, bytes from 0x80 up would be negative where char is signed and count as
  // control characters.
  return std::any_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 && c != '\t'; });
}

}  // namespace

std::optional<IniDocument> IniDocument::Parse(std::string_view text) {
  IniDocument doc;
  // Byte-order marks from an editor (some write one more each time they save).
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  while (text.starts_with(kByteOrderMark)) {
    doc.byteOrderMarks_ += kByteOrderMark;
    text.remove_prefix(kByteOrderMark.size());
  }
  for (unsigned char c : text)
    if (c < 0x20 && c != '\t' && c != '\r' && c != '\n') return std::nullopt;

  std::string section;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    // The line feed stays in raw so that the ending can be cut off below: "a=1\r\n" has 5
    // characters, content drops to 3, and "\r\n" becomes the ending.
    std::string_view raw = text.substr(0, end == std::string_view::npos ? text.size() : end + 1);
    text.remove_prefix(raw.size());
    std::size_t content = raw.size();
    if (content > 0 && raw[content - 1] == '\n') --content;
    while (content > 0 && raw[content - 1] == '\r') --content;

    Line line{std::string(raw.substr(0, content)), std::string(raw.substr(content)), section, {}, false};
    raw = raw.substr(0, content);
    const std::string_view t = Trim(raw);
    // Comments, blank lines and lines that are neither a header nor a key are kept as they are
    // and mean nothing.
    if (t.empty() || t.front() == ';' || t.front() == '#') {
    } else if (t.front() == '[') {
      // A header that is unclosed or has a blank name, such as "[ ]", leaves section alone, so the
      // keys after it still belong to the section before.
      if (t.size() >= 2 && t.back() == ']' && !Trim(t.substr(1, t.size() - 2)).empty()) {
        section = std::string(Trim(t.substr(1, t.size() - 2)));
        line.section = section;
        line.header = true;
      }
    } else if (const std::size_t eq = t.find('='); eq != std::string_view::npos && !Trim(t.substr(0, eq)).empty()) {
      line.key = std::string(Trim(t.substr(0, eq)));
    }
    doc.lines_.push_back(std::move(line));
  }
  return doc;
}

// The first match wins, as in Set, so a duplicated key reads back what was just set. The value
// starts after the first '=': "a = b=c" gives "b=c".
std::optional<std::string> IniDocument::Get(std::string_view section, std::string_view key) const {
  for (const Line& line : lines_) {
    if (line.key.empty() || !SameName(line.section, section) || !SameName(line.key, key)) continue;
    const std::string_view t = Trim(line.text);
    return std::string(Trim(t.substr(t.find('=') + 1)));
  }
  return std::nullopt;
}

void IniDocument::Set(std::string_view section, std::string_view key, std::string_view value) {
  const std::string text = std::string(key) + "=" + std::string(value);
  for (Line& line : lines_) {
    if (!line.key.empty() && SameName(line.section, section) && SameName(line.key, key)) {
      // The whole line is replaced, including its spacing and the key's old spelling; its ending
      // stays.
      line.text = text;
      return;
    }
  }
  const std::string ending = NewLineEnding();
  // A last line without a line feed would run into the added one.
  if (!lines_.empty() && !lines_.back().ending.ends_with('\n'))
    lines_.back().ending = lines_.back().ending.empty() ? ending : lines_.back().ending + "\n";
  // After the section's last key (or its header), so that blank lines and comments that lead into
  // the next section stay in front of it.
  std::optional<std::size_t> last;
  // A section that occurs twice gets the key in its last occurrence. With "[a]", "x=1", "" and
  // "[b]", last is 1 for section a and the new line goes in at index 2.
  for (std::size_t i = 0; i < lines_.size(); ++i)
    if ((lines_[i].header || !lines_[i].key.empty()) && SameName(lines_[i].section, section)) last = i;
  Line added{text, ending, std::string(section), std::string(key), false};
  if (last) {
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(*last + 1), std::move(added));
    return;
  }
  // A blank line sets the new section apart, unless the document is empty or already ends in one.
  if (!lines_.empty() && !Trim(lines_.back().text).empty()) lines_.push_back({"", ending, {}, {}, false});
  lines_.push_back({"[" + std::string(section) + "]", ending, std::string(section), {}, true});
  lines_.push_back(std::move(added));
}

// The first line speaks for the whole file; an empty document gets "\n".
std::string IniDocument::NewLineEnding() const {
  return !lines_.empty() && lines_.front().ending == "\r\n" ? "\r\n" : "\n";
}

std::string IniDocument::Text() const {
  std::string out = byteOrderMarks_;
  for (const Line& line : lines_) out += line.text + line.ending;
  return out;
}

bool IniDocument::IsValidSection(std::string_view section) {
  return !Trim(section).empty() && Trim(section) == section && !HasControl(section) &&
         section.find(']') == std::string_view::npos;
}

// An '=' would move the split between key and value, and a leading '[', ';' or '#' would turn the
// line into a header or comment.
bool IniDocument::IsValidKey(std::string_view key) {
  const std::string_view t = Trim(key);
  return !t.empty() && t == key && !HasControl(key) && key.find('=') == std::string_view::npos &&
         key.front() != '[' && key.front() != ';' && key.front() != '#';
}

// Get trims what it returns, so outer blanks would be lost. An empty value is valid and reads back
// as an empty string, not as null.
bool IniDocument::IsValidValue(std::string_view value) {
  return !HasControl(value) && Trim(value) == value;
}
