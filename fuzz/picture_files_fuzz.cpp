// The windowed presentation's picture readers, on one input read as each form: a bitmap resource
// in memory, and a BMP and a PCX file on disk, whose colours the palette also loads. A picture
// that reads lies wholly within the bytes given; a PCX that reads decodes as its check said; the
// palette takes exactly the colours the readers read, or refuses the file.
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <span>
#include <string>
#include <vector>

#include "platform/framework/exceptions.h"
#include "platform/framework/file.h"
#include "wingdib/palid.h"
#include "wingdib/picture_files.h"

namespace {
void Require(bool holds) {
  if (!holds) std::abort();
}

const std::string& Path() {
  static const std::string path = [] {
    char pattern[] = "/tmp/flarnex-fuzz-picture-XXXXXX";
    const int fd = mkstemp(pattern);
    Require(fd >= 0);
    close(fd);
    return std::string(pattern);
  }();
  return path;
}

// Removes the scratch file when the process ends.
struct Remover {
  ~Remover() { unlink(Path().c_str()); }
} g_remover;

// The colours the palette made from the file take, or false when it refused it.
bool PaletteColours(bool pcx, RGBQUAD* colours) {
  CPalId palette;
  try {
    if (pcx)
      palette.LoadPCXColours(Path().c_str(), FALSE);
    else
      palette.LoadBMPColours(Path().c_str(), FALSE);
  } catch (CException* e) {
    e->Delete();
    return false;
  }
  palette.GetColours(colours);
  palette.Release();
  return true;
}

void CheckPaletteAgrees(bool pcx) {
  BYTE quads[kColourTableBytes];
  CFile file;
  Require(file.Open(Path().c_str(), CFile::modeRead | CFile::typeBinary));
  const bool read = pcx ? ReadPcxPalette(file, quads) : ReadBmpColourTable(file, quads);
  file.Close();
  RGBQUAD colours[256];
  const bool made = PaletteColours(pcx, colours);
  Require(made == read);
  if (!made) return;
  for (int i = 0; i < 256; ++i)
    Require(colours[i].rgbBlue == quads[4 * i] && colours[i].rgbGreen == quads[4 * i + 1] &&
            colours[i].rgbRed == quads[4 * i + 2]);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const BYTE> bytes(data, size);
  ResourcePicture resource;
  if (ReadResourcePicture(bytes, &resource)) {
    Require(resource.width > 0 && resource.height > 0);
    Require(resource.colours >= data && resource.colours + kColourTableBytes <= data + size);
    const std::size_t rows = DibStride(static_cast<std::size_t>(resource.width)) * static_cast<std::size_t>(resource.height);
    Require(resource.bits >= data && rows <= static_cast<std::size_t>(data + size - resource.bits));
  }

  std::ofstream(Path(), std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                  static_cast<std::streamsize>(size));
  {
    CFile file;
    Require(file.Open(Path().c_str(), CFile::modeRead | CFile::typeBinary));
    BmpHeaders headers;
    if (ReadBmpHeaders(file, &headers)) {
      BYTE quads[kColourTableBytes];
      Require(ReadBmpColourTable(file, quads));
    }
  }
  {
    CFile file;
    Require(file.Open(Path().c_str(), CFile::modeRead | CFile::typeBinary));
    PcxPicture pcx;
    if (ReadPcxPicture(file, &pcx)) {
      Require(pcx.width > 0 && pcx.height > 0 && pcx.bytesPerLine > 0);
      const int stride = static_cast<int>(DibStride(static_cast<std::size_t>(pcx.width)));
      const bool fits = DecodePcxRows(pcx, nullptr, stride);
      std::vector<BYTE> rows(static_cast<std::size_t>(stride) * static_cast<std::size_t>(pcx.height));
      Require(DecodePcxRows(pcx, rows.data(), stride) == fits);
    }
  }
  CheckPaletteAgrees(false);
  CheckPaletteAgrees(true);
  return 0;
}
