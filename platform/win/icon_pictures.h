// The pictures an icon resource holds: one PNG picture, or an icon directory (the layout of an
// .ico file) whose entries are PNG pictures of one design at several sizes, so that each place
// an icon appears can take the one drawn for its size.
#pragma once

#include <span>
#include <vector>

#include "platform/win/wintypes.h"

struct IconPicture {
  std::span<const BYTE> png;
  int width = 0;  // as the PNG's header gives them
  int height = 0;
};

// Every picture, in the order the resource holds them; empty when the bytes are neither form, or
// any entry of a directory lies outside them or is no PNG.
std::vector<IconPicture> IconPictures(std::span<const BYTE> resource);

// The largest picture that fits in maxWidth x maxHeight, else the smallest; null when there is none.
const IconPicture* PictureToFit(std::span<const IconPicture> pictures, int maxWidth, int maxHeight);

// The size a window system shows an icon at when it takes only one picture.
inline constexpr int kStandardIconSize = 64;
