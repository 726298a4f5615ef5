// The picture formats the display manager reads: BMP and PCX files and the program's bitmap
// resources (packed device-independent bitmaps). Every picture is 8 bits per pixel; its bytes
// are palette indices. These readers only measure and check the data; the surfaces copy it.
#pragma once

#include <span>
#include <vector>

#include "platform/framework/file.h"
#include "platform/win/wintypes.h"

// Larger pictures are damaged headers, not pictures.
constexpr int kMaxPictureSide = 16384;

BOOL IsPictureSize(long long width, long long height);

enum class PictureReader { Resource, Bmp, Pcx };

// The part of the name from its last "." decides: ".BMP" and ".PCX" in any case are files,
// anything else names a bitmap resource.
PictureReader ChoosePictureReader(const char* name);

struct BmpLayout {
  int width = 0;
  int height = 0;
  DWORD bitsOffset = 0;  // where the bottom row starts; rows of exactly width bytes follow
};

// Reads the file and information headers from the start of the file. FALSE when either is
// short, the size is unusable, or the rows would reach past the end of the file.
BOOL ReadBmpLayout(CFile& file, BmpLayout* layout);

struct PcxLayout {
  int width = 0;
  int height = 0;
  int bytesPerLine = 0;  // decoded bytes per row, at least the width
};

// Reads the 128-byte header and the run-length coded rows between it and the 768-byte palette
// at the end. FALSE when the file is short or the header's sizes are unusable.
BOOL ReadPcxData(CFile& file, PcxLayout* layout, std::vector<BYTE>* coded);

// Decodes every row, top row first; the first width bytes of decoded row r go to
// out + r * pitch. With out null it only checks. FALSE when the coded data ends before the last
// row is complete.
BOOL DecodePcxRows(std::span<const BYTE> coded, const PcxLayout& layout, BYTE* out, int pitch);

struct DibLayout {
  int width = 0;
  int height = 0;
  const BYTE* bits = nullptr;  // the bottom row; rows of exactly width bytes follow
};

// A packed bitmap: the information header, 256 colour-table entries, then the rows. FALSE when
// the header's size is unusable or the rows would reach past the end of the data.
BOOL ReadPackedDib(std::span<const BYTE> data, DibLayout* layout);
