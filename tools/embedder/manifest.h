// The resource manifest: one resource a line,
//   TYPE NAME PATH        the bytes of a file (relative to the manifest, or under ${ASSETS})
//   TYPE NAME = TEXT      the bytes of the text after "= " (string-table entries)
// TYPE is BITMAP, ICON, CURSOR, DIALOG, STRING or any other name (WAVE); NAME is a number or a
// name. Lines starting with # and empty lines are skipped. A BITMAP file that starts with a
// 14-byte "BM" file header is stored without it, as a packed device-independent bitmap.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct ManifestEntry {
  std::uint16_t typeId = 0;  // nonzero for the numbered types
  std::string typeName;      // otherwise
  std::uint16_t nameId = 0;  // nonzero when NAME is a number
  std::string name;
  std::string path;          // the file, resolved; empty for a text entry
  std::optional<std::string> text;
  std::string where;         // "manifest:line", for messages
};

// Parses one manifest; on a malformed line sets error and returns what came before it.
std::vector<ManifestEntry> ParseManifest(const std::string& manifestPath, const std::string& content,
                                         const std::string& assetsDir, std::string& error);

// The numbered resource types, as the program's resource look-up knows them.
std::uint16_t ResourceTypeId(const std::string& keyword);
