/*
 * Lays the items out in rows from left to right and notes where each one goes, then paints them in
 * a second pass. The split is needed because the sheet's height is known only once the last row is
 * placed. Placements point into the caller's groups, so those must stay unchanged until drawing
 * ends.
 */
#include "assets/contact_sheet.h"

#include <algorithm>

namespace {

constexpr int kSheetWidth = 1320, kGap = 8;
constexpr std::uint8_t kGrey = 128;

// When indexed is set it wins and rgba is not read; otherwise rgba must be set.
int ItemWidth(const SheetItem& item) { return (item.indexed ? item.indexed->width : item.rgba->width) * item.tiles; }
int ItemHeight(const SheetItem& item) { return (item.indexed ? item.indexed->height : item.rgba->height) * item.tiles; }

struct Placement {
  const SheetItem* item;
  int x, y;
};

void Draw(RgbaImage& sheet, const Placement& p) {
  const SheetItem& item = *p.item;
  for (int y = 0; y < ItemHeight(item); ++y) {
    for (int x = 0; x < ItemWidth(item); ++x) {
      std::uint8_t* o = sheet.At(p.x + x, p.y + y);
      if (item.indexed) {
        const std::uint8_t index = item.indexed->At(x % item.indexed->width, y % item.indexed->height);
        if (index == 0) continue;
        const Rgb c = (*item.palette)[index];
        o[0] = c.r;
        o[1] = c.g;
        o[2] = c.b;
      } else {
        const RgbaImage& src = *item.rgba;
        const std::uint8_t* s = src.At(x % src.width, y % src.height);
        // Adding 127 rounds to nearest: 255 at alpha 128 over 128 gives 49023 / 255 = 192, not
        // 191.
        for (int k = 0; k < 3; ++k) o[k] = static_cast<std::uint8_t>((s[k] * s[3] + o[k] * (255 - s[3]) + 127) / 255);
      }
    }
  }
}

}  // namespace

RgbaImage MakeContactSheet(const std::vector<SheetGroup>& groups) {
  std::vector<Placement> placements;
  int y = kGap;
  for (const SheetGroup& group : groups) {
    int x = kGap, rowHeight = 0;
    for (const SheetItem& item : group) {
      // The second test keeps a row's first item in place, since a new row would offer no more
      // width.
      if (x + ItemWidth(item) + kGap > kSheetWidth && x > kGap) {
        x = kGap;
        y += rowHeight + kGap;
        rowHeight = 0;
      }
      placements.push_back({&item, x, y});
      x += ItemWidth(item) + kGap;
      rowHeight = std::max(rowHeight, ItemHeight(item));
    }
    y += rowHeight + kGap * 2;
  }
  RgbaImage sheet(kSheetWidth, y);
  for (std::size_t i = 0; i < sheet.pixels.size(); i += 4) {
    sheet.pixels[i] = sheet.pixels[i + 1] = sheet.pixels[i + 2] = kGrey;
    sheet.pixels[i + 3] = 255;
  }
  for (const Placement& p : placements) Draw(sheet, p);
  return sheet;
}
