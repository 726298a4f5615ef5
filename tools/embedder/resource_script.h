// The resource script (.rc) of the Windows build: every manifest entry as a resource of the
// module that windres compiles, in the system's form where the system reads it (bitmaps, icon
// groups, the string table) and under the program's own type names where the bytes are in a form
// of the program's own (platform/win/resource_forms.h says which and how they are read back).
#pragma once

#include <string>
#include <vector>

#include "tools/embedder/manifest.h"

// The script for the entries; false with a message naming the entry when one cannot be written
// as a resource (a name or a type that is no plain word, a text that is not a string, a file that
// cannot be read).
bool ResourceScript(const std::vector<ManifestEntry>& entries, std::string& script, std::string& error);
