/*
 * Checks the two steps from a resource manifest to a resource script: ParseManifest turns lines
 * into entries, and ResourceScript writes entries as script statements. The script tests put small
 * files into the temporary folder, because the statement chosen depends on a file's content as
 * well as on its type. Both steps report failure through an error string that begins with the
 * manifest's name and the line, such as "m:1:".
 */
#include "tools/embedder/manifest.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tools/embedder/resource_script.h"

TEST(Manifest, ParsesFilesTextsNumbersAndAssets) {
  std::string error;
  // The manifest's own folder is the base for relative paths, so dialogs/config.dlg lands under
  // /src/vorpsave; ${ASSETS} becomes the third argument, and an absolute path stays as it is. The
  // last line ends in \r\n to show that the \r does not stick to the path.
  auto entries = ParseManifest("/src/vorpsave/resources.manifest",
                               "# strings\n"
                               "STRING 57344 = Flarnex\n"
                               "\n"
                               "DIALOG 102 dialogs/config.dlg\n"
                               "BITMAP \"EXPLO1\" ${ASSETS}/EXPLO1.bmp\n"
                               "WAVE LOOP1 /abs/LOOP1.wav\r\n",
                               "/build/assets", error);
  EXPECT_EQ(error, "");
  ASSERT_EQ(entries.size(), 4u);
  // 6 and 5 are Windows' own numbers for string tables and dialogs; a type without such a number,
  // like WAVE, is kept by name.
  EXPECT_EQ(entries[0].typeId, 6);
  EXPECT_EQ(entries[0].nameId, 57344);
  EXPECT_EQ(entries[0].text.value_or("?"), "Flarnex");
  EXPECT_EQ(entries[1].typeId, 5);
  EXPECT_EQ(entries[1].path, "/src/vorpsave/dialogs/config.dlg");
  EXPECT_EQ(entries[2].name, "EXPLO1");
  EXPECT_EQ(entries[2].path, "/build/assets/EXPLO1.bmp");
  EXPECT_EQ(entries[3].typeName, "WAVE");
  EXPECT_EQ(entries[3].path, "/abs/LOOP1.wav");
}

TEST(Manifest, RejectsAnIncompleteLine) {
  std::string error;
  auto entries = ParseManifest("m", "ICON 128 icon.png\nBITMAP LONELY\n", "/a", error);
  // The good line before the bad one stays in the result, and lines are counted from 1.
  EXPECT_EQ(entries.size(), 1u);
  EXPECT_EQ(error, "m:2: expected TYPE NAME PATH or TYPE NAME = TEXT");
}

namespace {
// A file of these bytes in the test's temporary folder.
std::string FileOf(const std::string& name, const std::string& bytes) {
  const std::string path = testing::TempDir() + name;
  // The temporary stream closes at the end of the statement, so the bytes are on disk before the
  // path is handed out.
  std::ofstream(path, std::ios::binary) << bytes;
  return path;
}

ManifestEntry FileEntry(const std::string& line, const std::string& path) {
  std::string error;
  auto entries = ParseManifest("m", line + " " + path + "\n", "/a", error);
  // A parse error is reported here first; at(0) then throws if there is no entry.
  EXPECT_EQ(error, "");
  return entries.at(0);
}
}  // namespace

TEST(ResourceScript, EachEntryInTheFormTheModuleKeepsItIn) {
  const std::string bmp = FileOf("a.bmp", "BM and the rest"), raw = FileOf("raw", "40 bytes of header");
  // The icon header needs its length given, since it starts with a zero byte that would end a
  // plain literal at once.
  const std::string ico = FileOf("a.ico", std::string("\0\0\1\0\1\0", 6)), png = FileOf("a.png", "\x89PNG");
  const std::vector<ManifestEntry> entries = {
      FileEntry("BITMAP BITMAP1", bmp),     FileEntry("BITMAP PACKED", raw), FileEntry("ICON 128", ico),
      FileEntry("ICON IDI_TREVOKAN", png),  FileEntry("CURSOR 129", png),    FileEntry("DIALOG 102", raw),
      FileEntry("WAVE LOOP1", raw),
  };
  std::string error, script;
  // The second text holds what a script must escape: the quote is doubled, the backslash too,
  // U+00E9 becomes \x00E9, the tab \x0009, and U+1F600 lies beyond 16 bits and becomes the
  // surrogates \xD83D\xDE00.
  std::string strings = "STRING 1 = Flarnex Screen Saver\nSTRING 2 = say \"caf\xC3\xA9\" \\ \xF0\x9F\x98\x80\tend\n";
  auto texts = ParseManifest("m", strings, "/a", error);
  std::vector<ManifestEntry> all = entries;
  all.insert(all.end(), texts.begin(), texts.end());
  ASSERT_TRUE(ResourceScript(all, script, error)) << error;
  // A file starting with BM gets a BITMAP statement, other bitmap data the bare type number 2. In
  // the same way an .ico file gets ICON, but a PNG icon the number 3.
  for (const std::string& line : {
           "BITMAP1 BITMAP \"" + bmp + "\"\n", "PACKED 2 \"" + raw + "\"\n", "128 ICON \"" + ico + "\"\n",
           "IDI_TREVOKAN 3 \"" + png + "\"\n", "129 PNGCURSOR \"" + png + "\"\n", "102 DLGLAYOUT \"" + raw + "\"\n",
           "LOOP1 WAVE \"" + raw + "\"\n",
           std::string("STRINGTABLE\nBEGIN\n  1 L\"Flarnex Screen Saver\"\n"
                       "  2 L\"say \"\"caf\\x00E9\"\" \\\\ \\xD83D\\xDE00\\x0009end\"\nEND\n"),
       }) {
    EXPECT_NE(script.find(line), std::string::npos) << line << "in\n" << script;
  }
}

TEST(ResourceScript, RefusesWhatAScriptCannotHold) {
  const std::string png = FileOf("b.png", "\x89PNG");
  const struct {
    const char* manifest;
    const char* error;
  } kCases[] = {
      {"ICON \"A-B\" PATH\n", "m:1: the name \"A-B\" is no plain word, which a resource script needs"},
      {"WAVE 9LIVES PATH\n", "m:1: the name \"9LIVES\" is no plain word, which a resource script needs"},
      {"WA-VE LOOP1 PATH\n", "m:1: the type \"WA-VE\" is no plain word, which a resource script needs"},
      {"WAVE LOOP1 = text\n", "m:1: only numbered strings may be given as text"},
      {"STRING 5 = caf\xE9\n", "m:1: the text is not UTF-8"},
      {"STRING 5 = \xED\xA0\x80\n", "m:1: the text is not UTF-8"},  // a surrogate written as UTF-8
      {"WAVE LOOP1 /no/such/file\n", "m:1: cannot read /no/such/file"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.manifest);
    std::string manifest = c.manifest, error, script;
    // PATH stands for a file that can be read, so these cases fail on the name or type and not on
    // the file.
    if (const auto at = manifest.find("PATH"); at != std::string::npos) manifest.replace(at, 4, png);
    auto entries = ParseManifest("m", manifest, "/a", error);
    // The manifest itself has to parse, which pins the refusal on ResourceScript.
    ASSERT_EQ(error, "");
    EXPECT_FALSE(ResourceScript(entries, script, error));
    EXPECT_EQ(error, c.error);
  }
}
