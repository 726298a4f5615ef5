// Every resource the manifests name is in the program's table, found as the program finds it,
// with exactly the bytes of its file (a bitmap's less its file header) or its text.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/assets/resource_bytes.h"
#include "tools/embedder/manifest.h"

namespace {
// Binary mode keeps line endings as stored, since the bytes are compared one for one. A file that
// cannot be opened gives an empty string, which the test checks for.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Splits the list at each bar, so "a|b" gives two paths; a bar at the very end adds no empty path.
std::vector<std::string> Manifests() {
  std::vector<std::string> out;
  std::istringstream list(FLARNEX_MANIFESTS);
  for (std::string m; std::getline(list, m, '|');) out.push_back(m);
  return out;
}

TEST(ManifestResources, EveryEntryHoldsExactlyItsBytes) {
  const std::vector<std::string> manifests = Manifests();
  ASSERT_GE(manifests.size(), 2u);
  for (const std::string& manifest : manifests) {
    const std::string content = ReadAll(manifest);
    ASSERT_FALSE(content.empty()) << "cannot read " << manifest;
    std::string error;
    const std::vector<ManifestEntry> entries = ParseManifest(manifest, content, FLARNEX_ASSETS, error);
    ASSERT_EQ(error, "");
    for (const ManifestEntry& e : entries) {
      SCOPED_TRACE(e.where);
      std::string expected = e.text ? *e.text : ReadAll(e.path);
      ASSERT_FALSE(expected.empty()) << "nothing to compare with";
      // The file header is 14 bytes: a 64 x 64 8-bit bitmap file of 5174 bytes is compared as
      // 5160.
      if (e.typeId == ResourceTypeId("BITMAP") && expected.rfind("BM", 0) == 0) expected.erase(0, 14);
      const std::span<const BYTE> found = ResourceBytes(e.nameId ? MAKEINTRESOURCEA(e.nameId) : e.name.c_str(),
                                                        e.typeId ? MAKEINTRESOURCEA(e.typeId) : e.typeName.c_str());
      // Sizes must agree first, because the comparison below reads as many expected bytes as were
      // found.
      ASSERT_EQ(found.size(), expected.size()) << "missing or of another size";
      // Where char is signed, 0x89 would be -119 and never equal the BYTE 137 without the cast.
      ASSERT_TRUE(std::equal(found.begin(), found.end(), expected.begin(), [](BYTE a, char b) {
        return a == static_cast<BYTE>(b);
      })) << "other bytes";
    }
  }
}
}  // namespace
