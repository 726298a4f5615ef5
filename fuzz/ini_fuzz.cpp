// The settings file's text. Whatever reads as an ini document must come back byte for byte, and
// writing one key must read back as written while every other key reads as before. The first
// byte chooses the section, key and value written; the rest is the file.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "platform/win/ini_document.h"

namespace {
constexpr std::string_view kSections[] = {"Settings", "settings", "Other", "New Section"};
constexpr std::string_view kKeys[] = {"Sound", "High Detail", "sound", "A"};
constexpr std::string_view kValues[] = {"1", "0", "", "value with spaces"};

// As the document compares names: ASCII letters in either case.
bool SameName(std::string_view a, std::string_view b) {
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}

void Require(bool holds) {
  if (!holds) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const std::string_view section = kSections[data[0] & 3], key = kKeys[(data[0] >> 2) & 3],
                         value = kValues[(data[0] >> 4) & 3];
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  const std::optional<IniDocument> read = IniDocument::Parse(text);
  if (!read) return 0;
  Require(read->Text() == text);

  IniDocument written = *read;
  written.Set(section, key, value);
  const std::optional<IniDocument> reread = IniDocument::Parse(written.Text());
  Require(reread.has_value());
  Require(reread->Get(section, key) == std::string(value));
  for (std::string_view s : kSections)
    for (std::string_view k : kKeys)
      if (!SameName(s, section) || !SameName(k, key)) Require(reread->Get(s, k) == read->Get(s, k));
  return 0;
}
