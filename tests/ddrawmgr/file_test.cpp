#include "platform/framework/file.h"

#include <gtest/gtest.h>

#include <vector>

#include "picture_files.h"

namespace {

TEST(FileObject, ReadsSeeksAndMeasures) {
  ScratchFolder folder;
  const std::string path = folder.Write("ten.bin", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
  CFile file;
  ASSERT_TRUE(file.Open(path.c_str(), CFile::modeRead | CFile::typeBinary));
  EXPECT_EQ(file.GetLength(), 10u);
  BYTE buffer[16] = {};
  EXPECT_EQ(file.Read(buffer, 4), 4u);
  EXPECT_EQ(buffer[3], 3);
  EXPECT_EQ(file.Seek(8, CFile::begin), 8);
  EXPECT_EQ(file.Read(buffer, 16), 2u) << "a short answer at the end";
  EXPECT_EQ(buffer[1], 9);
  EXPECT_EQ(file.Read(buffer, 16), 0u);
  EXPECT_EQ(file.Seek(-3, CFile::end), 7);
  EXPECT_EQ(file.Seek(-20, CFile::current), -1);
  file.Close();
  EXPECT_FALSE(file.IsOpen());
  EXPECT_EQ(file.GetLength(), 0u);
  EXPECT_EQ(file.Read(buffer, 4), 0u);
}

TEST(FileObject, OpensOnlyExistingFilesForReading) {
  ScratchFolder folder;
  CFile file;
  EXPECT_FALSE(file.Open((folder.Path() + "/missing.bmp").c_str(), CFile::modeRead));
  EXPECT_FALSE(file.Open(nullptr, CFile::modeRead));
  const std::string path = folder.Write("a.bin", {1});
  EXPECT_FALSE(file.Open(path.c_str(), 0x0001)) << "writing is not offered";
  EXPECT_TRUE(file.Open(path.c_str(), CFile::modeRead | CFile::shareDenyNone));
}

}  // namespace
