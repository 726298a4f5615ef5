#include "tests/support/picture_files.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>

namespace {
// Low byte first, whatever the host's byte order: 319 (0x013F) is stored as 3F 01. The vector must
// already reach past at + 1.
void Put16(std::vector<BYTE>& out, std::size_t at, int v) {
  out[at] = static_cast<BYTE>(v & 0xFF);
  out[at + 1] = static_cast<BYTE>((v >> 8) & 0xFF);
}

void Put32(std::vector<BYTE>& out, std::size_t at, long long v) {
  for (int i = 0; i < 4; ++i) out[at + i] = static_cast<BYTE>((v >> (8 * i)) & 0xFF);
}

std::vector<BYTE> InfoHeader(int width, int height) {
  std::vector<BYTE> header(40, 0);
  Put32(header, 0, 40);
  Put32(header, 4, width);
  Put32(header, 8, height);
  Put16(header, 12, 1);
  Put16(header, 14, 8);
  return header;
}
}  // namespace

std::vector<BYTE> MakeBmp(int width, int height, const std::vector<BYTE>& rows) {
  std::vector<BYTE> file(14, 0);
  file[0] = 'B';
  file[1] = 'M';
  const std::vector<BYTE> info = InfoHeader(width, height);
  file.insert(file.end(), info.begin(), info.end());
  file.resize(file.size() + 1024, 0);
  // The rows start where the file ends so far, at 14 + 40 + 1024 = 1078, so this must be written
  // before they are appended; the total size at offset 2 has to wait until after.
  Put32(file, 10, static_cast<long long>(file.size()));
  file.insert(file.end(), rows.begin(), rows.end());
  Put32(file, 2, static_cast<long long>(file.size()));
  return file;
}

std::vector<BYTE> MakePcx(int width, int height, int bytesPerLine, const std::vector<BYTE>& coded) {
  constexpr std::size_t kHeader = 128;
  // The whole file at once, header, coded rows, marker and palette: made of a short vector by
  // insert, GCC 12 at -O3 warns of a copy past the header's end that never happens.
  std::vector<BYTE> file(kHeader + coded.size() + 1 + 768, 0);
  file[0] = 10;
  file[1] = 5;
  file[2] = 1;
  file[3] = 8;
  Put16(file, 4, 0);
  Put16(file, 6, 0);
  // PCX stores the last column and row, not the size: a width of 16 is written as 15.
  Put16(file, 8, width - 1);
  Put16(file, 10, height - 1);
  file[65] = 1;
  Put16(file, 66, bytesPerLine);
  std::copy(coded.begin(), coded.end(), file.begin() + kHeader);
  // Readers look for this byte 769 bytes before the end of the file, so nothing may follow the
  // palette.
  file[kHeader + coded.size()] = 12;  // the marker before the 256-colour palette
  return file;
}

std::vector<BYTE> MakePackedDib(int width, int height, const std::vector<BYTE>& rows) {
  std::vector<BYTE> dib = InfoHeader(width, height);
  dib.resize(dib.size() + 1024, 0);
  dib.insert(dib.end(), rows.begin(), rows.end());
  return dib;
}

// The values repeat beyond 16 columns or 16 rows: (16, 0) and (0, 1) both give 16. No padding is
// added, so a width that is a multiple of 4 is needed for rows that go into a BMP.
std::vector<BYTE> NumberedRows(int width, int height) {
  std::vector<BYTE> rows;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) rows.push_back(static_cast<BYTE>(y * 16 + x));
  return rows;
}

ScratchFolder::ScratchFolder() {
  // A new folder of a random name: making one that is there already fails, so no two fixtures
  // (nor programs running at once) share one.
  std::random_device random;
  const std::filesystem::path temp = std::filesystem::temp_directory_path();
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::filesystem::path candidate = temp / ("pictures-" + std::to_string(random()));
    std::error_code error;
    if (std::filesystem::create_directory(candidate, error)) {
      path_ = candidate.string();
      return;
    }
  }
  throw std::runtime_error("no scratch folder");
}

ScratchFolder::~ScratchFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::string ScratchFolder::Write(const std::string& name, const std::vector<BYTE>& bytes) const {
  const std::string path = path_ + "/" + name;
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return path;
}
