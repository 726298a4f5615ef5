// One picture that shows every generated picture at its real size on mid-grey, group by group,
// so that they can be judged together: sprites through a texture's palette (index 0 shows the
// grey), textures tiled two by two to show their seams, icons over the grey by their alpha.
#pragma once

#include <vector>

#include "assets/image.h"

struct SheetItem {
  const IndexedImage* indexed = nullptr;
  const Palette* palette = nullptr;
  const RgbaImage* rgba = nullptr;
  int tiles = 1;  // drawn tiles x tiles times, edge to edge
};

using SheetGroup = std::vector<SheetItem>;  // each group starts a new row

RgbaImage MakeContactSheet(const std::vector<SheetGroup>& groups);
