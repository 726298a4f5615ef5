// Pictures made byte by byte for the loader tests, and a scratch folder to keep them in.
#pragma once

#include <string>
#include <vector>

#include "platform/win/wintypes.h"

// An 8-bit BMP file; `rows` holds the stored rows one after another, bottom row first.
std::vector<BYTE> MakeBmp(int width, int height, const std::vector<BYTE>& rows);
// A PCX file with the given run-length coded data and a 768-byte palette after it.
std::vector<BYTE> MakePcx(int width, int height, int bytesPerLine, const std::vector<BYTE>& coded);
// A packed bitmap as the program's BITMAP resources are: header, 256 colours, rows bottom first.
std::vector<BYTE> MakePackedDib(int width, int height, const std::vector<BYTE>& rows);

// Rows whose pixel (x, y) of the stored order is y * 16 + x, so every row tells where it came from.
std::vector<BYTE> NumberedRows(int width, int height);

class ScratchFolder {
 public:
  ScratchFolder();
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  // Writes the bytes to a file of that name in the folder and gives its path.
  std::string Write(const std::string& name, const std::vector<BYTE>& bytes) const;
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};
