/*
 * Feeds manifest text straight to ParseManifest and checks the entries and the error text it gives
 * back, without touching the disk.
 */
#include "tools/embedder/manifest.h"

#include <gtest/gtest.h>

TEST(Manifest, ParsesFilesTextsNumbersAndAssets) {
  std::string error;
  auto entries = ParseManifest("/src/vorpsave/resources.manifest",
                               "# strings\n"
                               "STRING 57344 = Flarnex\n"
                               "\n"
                               "DIALOG 102 dialogs/config.dlg\n"
                               "BITMAP \"EXPLO1\" ${ASSETS}/EXPLO1.bmp\n"
                               "WAVE LOOP1 /abs/LOOP1.wav\r\n",
                               "/build/assets", error);
  EXPECT_EQ(error, "");
  // Seven lines give four entries: the comment and the blank lines leave none.
  ASSERT_EQ(entries.size(), 4u);
  EXPECT_EQ(entries[0].typeId, 6);
  EXPECT_EQ(entries[0].nameId, 57344);
  EXPECT_EQ(entries[0].text.value_or("?"), "Flarnex");
  EXPECT_EQ(entries[1].typeId, 5);
  // A relative path is taken from the manifest's own folder, not from the working directory.
  EXPECT_EQ(entries[1].path, "/src/vorpsave/dialogs/config.dlg");
  EXPECT_EQ(entries[2].name, "EXPLO1");
  EXPECT_EQ(entries[2].path, "/build/assets/EXPLO1.bmp");
  EXPECT_EQ(entries[3].typeName, "WAVE");
  // The line's carriage return must not end up in the path.
  EXPECT_EQ(entries[3].path, "/abs/LOOP1.wav");
}

TEST(Manifest, RejectsAnIncompleteLine) {
  std::string error;
  auto entries = ParseManifest("m", "ICON 128 icon.png\nBITMAP LONELY\n", "/a", error);
  // The good line before the bad one is still returned, so a caller has to look at the error, not
  // at the count.
  EXPECT_EQ(entries.size(), 1u);
  EXPECT_EQ(error, "m:2: expected TYPE NAME PATH or TYPE NAME = TEXT");
}
