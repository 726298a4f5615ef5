// The text of an ini file: [section] headers, key=value lines, comments and blank lines, kept
// line by line so that writing one value leaves everything else as it was.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class IniDocument {
 public:
  // Null for text that is no ini file: binary bytes, or a line that is neither blank, a comment
  // (';' or '#'), a [section] nor a key=value pair.
  static std::optional<IniDocument> Parse(std::string_view text);

  // Sections and keys are compared without regard to ASCII case.
  std::optional<std::string> Get(std::string_view section, std::string_view key) const;
  // Replaces the key's value where it stands, or adds the key at the end of its section, or adds
  // the section at the end.
  void Set(std::string_view section, std::string_view key, std::string_view value);
  std::string Text() const;

  // Whether a section, key or value can be written without changing the file's structure.
  static bool IsValidSection(std::string_view section);
  static bool IsValidKey(std::string_view key);
  static bool IsValidValue(std::string_view value);

 private:
  struct Line {
    std::string text;
    std::string section;  // the section the line lies in (a header: its own)
    std::string key;      // empty unless the line is a key=value pair
    bool header = false;
  };
  std::vector<Line> lines_;
};
