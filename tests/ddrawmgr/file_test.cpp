/*
 * Checks CFile against real files in a scratch folder: what it reads and measures, where it seeks
 * and which opens it refuses. A refused open only returns FALSE, but a refused seek or read on an
 * open file throws a CFileException. Those steps run through FileFailureCause, which turns the
 * exception into a cause code to compare.
 */
#include "platform/framework/file.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/framework/exceptions.h"
#include "tests/support/picture_files.h"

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
  // From position 8 only bytes 8 and 9 of the ten are left, so asking for 16 gives 2.
  EXPECT_EQ(file.Read(buffer, 16), 2u) << "a short answer at the end";
  EXPECT_EQ(buffer[1], 9);
  EXPECT_EQ(file.Read(buffer, 16), 0u);
  // Counted back from the end: 10 - 3 = 7.
  EXPECT_EQ(file.Seek(-3, CFile::end), 7);
  file.Close();
  EXPECT_FALSE(file.IsOpen());
  EXPECT_EQ(file.GetLength(), 0u);
  EXPECT_EQ(file.Read(buffer, 4), 0u);
}

// What the system refuses comes back as the framework's file exception, which its catcher ends.
int FileFailureCause(const std::function<void()>& step) {
  try {
    step();
  } catch (CFileException* e) {
    // The cause is copied out first, because Delete ends the exception object.
    const int cause = e->m_cause;
    e->Delete();
    return cause;
  }
  return CFileException::none;
}

TEST(FileObject, RefusedSeeksAndReadsRaiseTheFileException) {
  ScratchFolder folder;
  CFile file;
  ASSERT_TRUE(file.Open(folder.Write("ten.bin", std::vector<BYTE>(10, 1)).c_str(), CFile::modeRead));
  // The file was just opened at position 0, so 20 back would land before its start.
  EXPECT_EQ(FileFailureCause([&] { file.Seek(-20, CFile::current); }), CFileException::badSeek);
  EXPECT_EQ(file.Seek(0, CFile::current), 0) << "the position stays";
  CFile folderAsFile;
#ifdef _WIN32
  EXPECT_FALSE(folderAsFile.Open(folder.Path().c_str(), CFile::modeRead)) << "Windows opens no folder as a file";
#else
  ASSERT_TRUE(folderAsFile.Open(folder.Path().c_str(), CFile::modeRead)) << "a folder opens for reading";
  BYTE buffer[4];
  EXPECT_EQ(FileFailureCause([&] { folderAsFile.Read(buffer, 4); }), CFileException::hardIO);
#endif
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
