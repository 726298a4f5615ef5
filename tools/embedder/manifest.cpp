/*
 * Turns the text of a resource manifest into entries that have their type, name and source worked
 * out. ParseManifest takes the text line by line, splits off two words and treats the remainder as
 * either literal text or a file path. Known type keywords and numeric names become ids, and others
 * stay strings. Files are not opened here, so a missing one goes unnoticed at this stage.
 */
#include "tools/embedder/manifest.h"

#include <filesystem>
#include <sstream>

std::uint16_t ResourceTypeId(const std::string& keyword) {
  if (keyword == "CURSOR") return 1;
  if (keyword == "BITMAP") return 2;
  if (keyword == "ICON") return 3;
  if (keyword == "DIALOG") return 5;
  if (keyword == "STRING") return 6;
  // Zero marks a keyword without a number, and the parser then keeps the keyword itself as the
  // type name.
  return 0;
}

namespace {
// Accepts 1 to 65535 and leaves out alone on failure. Five digits at most keep the sum small:
// "70000" passes the length check but fails the range check, so it stays a string name.
bool ParseNumber(const std::string& s, std::uint16_t& out) {
  if (s.empty() || s.size() > 5) return false;
  unsigned long v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + static_cast<unsigned long>(c - '0');
  }
  if (v == 0 || v > 65535) return false;
  out = static_cast<std::uint16_t>(v);
  return true;
}

std::string Directory(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? "." : path.substr(0, slash);
}
}  // namespace

std::vector<ManifestEntry> ParseManifest(const std::string& manifestPath, const std::string& content,
                                         const std::string& assetsDir, std::string& error) {
  std::vector<ManifestEntry> entries;
  std::istringstream lines(content);
  std::string line;
  int number = 0;
  while (std::getline(lines, line)) {
    ++number;
    const auto first = line.find_first_not_of(" \t\r");
    // A comment may be indented, since the first character that is not blank decides.
    if (first == std::string::npos || line[first] == '#') continue;
    std::istringstream words(line);
    std::string type, name, rest;
    words >> type >> name;
    // The remainder is taken whole, so paths and texts may contain spaces.
    std::getline(words, rest);
    const auto restStart = rest.find_first_not_of(" \t");
    rest = restStart == std::string::npos ? "" : rest.substr(restStart);
    while (!rest.empty() && (rest.back() == '\r' || rest.back() == ' ' || rest.back() == '\t')) rest.pop_back();

    ManifestEntry e;
    e.where = manifestPath + ":" + std::to_string(number);
    if (type.empty() || name.empty() || rest.empty()) {
      error = e.where + ": expected TYPE NAME PATH or TYPE NAME = TEXT";
      return entries;
    }
    e.typeId = ResourceTypeId(type);
    if (!e.typeId) e.typeName = type;
    if (name.size() >= 2 && name.front() == '"' && name.back() == '"') name = name.substr(1, name.size() - 2);
    if (!ParseNumber(name, e.nameId)) e.name = name;
    if (rest[0] == '=') {
      // The search starts after the equals sign: "=  Hello" gives "Hello", and "=" alone gives a
      // present but empty text.
      const auto textStart = rest.find_first_not_of(" \t", 1);
      e.text = textStart == std::string::npos ? "" : rest.substr(textStart);
    } else {
      const std::string token = "${ASSETS}";
      if (rest.rfind(token, 0) == 0)
        e.path = assetsDir + rest.substr(token.size());
      else if (rest[0] == '/')
        e.path = rest;
      else
        e.path = std::filesystem::absolute(Directory(manifestPath) + "/" + rest).lexically_normal().string();
    }
    entries.push_back(std::move(e));
  }
  return entries;
}
