// The text of an ini file: [section] headers, key=value lines, comments and blank lines, kept
// line by line with their own line endings (and a leading byte-order mark), so that writing one
// value leaves every other byte as it was.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class IniDocument {
 public:
  // Null for text that is no ini file: control characters other than tab, CR and LF. A line that
  // is neither blank, a comment (';' or '#'), a [section] nor a key=value pair is kept as it
  // stands and read as nothing, as a comment is.
  static std::optional<IniDocument> Parse(std::string_view text);

  // Sections and keys are compared without regard to ASCII case.
  std::optional<std::string> Get(std::string_view section, std::string_view key) const;
  // Replaces the key's value where it stands, or adds the key at the end of its section, or adds
  // the section at the end.
  void Set(std::string_view section, std::string_view key, std::string_view value);
  // The text parsed, with the values set since.
  std::string Text() const;

  // Whether a section, key or value can be written without changing the file's structure.
  static bool IsValidSection(std::string_view section);
  static bool IsValidKey(std::string_view key);
  static bool IsValidValue(std::string_view value);

 private:
  // What a line added to this document ends with.
  std::string NewLineEnding() const;

  struct Line {
    std::string text;    // without its ending
    std::string ending;  // "\n" after any number of "\r"; a last line may lack the "\n"
    std::string section;  // the section the line lies in (a header: its own)
    std::string key;      // empty unless the line is a key=value pair
    bool header = false;
  };
  std::string byteOrderMarks_;
  std::vector<Line> lines_;
};
