/*
 * Turns the sizes of a picture and a window into a centred place and a repeat count for each
 * picture row and column, all worked out once at construction. Drawing then walks the picture's
 * rows from top to bottom and lets the counts decide how often each is written. Bars and picture
 * are drawn by separate calls, and neither writes the other's pixels.
 */
#include "platform/ddraw/nearest_scaler.h"

#include <algorithm>
#include <cstring>

#include "platform/ddraw/streamed_rows.h"

PicturePlace PlacePicture(int pictureWidth, int pictureHeight, int windowWidth, int windowHeight) {
  PicturePlace place{0, 0, windowWidth, windowHeight};
  // Leaves before the divisions below; an empty picture gets the whole window as its place.
  if (pictureWidth <= 0 || pictureHeight <= 0) return place;
  // Compared in whole numbers: the window is wider than the picture's shape when w/h > pw/ph.
  const long long wide = static_cast<long long>(windowWidth) * pictureHeight;
  const long long tall = static_cast<long long>(windowHeight) * pictureWidth;
  if (wide > tall) {
    // A 640x480 picture in a 1920x1080 window: wide is 921600, tall 691200, so the width is 691200
    // / 480 = 1440 and x is 240.
    place.width = static_cast<int>(tall / pictureHeight);
    place.x = (windowWidth - place.width) / 2;
  } else if (wide < tall) {
    place.height = static_cast<int>(wide / pictureWidth);
    place.y = (windowHeight - place.height) / 2;
  }
  return place;
}

std::vector<int> NearestRuns(int source, int target) {
  std::vector<int> runs(static_cast<std::size_t>(std::max(source, 0)), 0);
  if (source <= 0 || target <= 0) return runs;
  // The shift needs source below 65536 to fit 32 bits. For 3 pixels onto 2, step is 1.5 and the
  // positions are 0.75 and 2.25, giving runs of 1, 0, 1.
  const std::uint32_t step = (static_cast<std::uint32_t>(source) << 16) / static_cast<std::uint32_t>(target);
  std::uint32_t position = step / 2;
  for (int t = 0; t < target; ++t, position += step) {
    const std::uint32_t shown = std::min<std::uint32_t>(position >> 16, static_cast<std::uint32_t>(source - 1));
    ++runs[shown];
  }
  return runs;
}

// The run tables and wide_ are sized from place_, so place_ must stay declared before them.
NearestScaler::NearestScaler(int pictureWidth, int pictureHeight, int windowWidth, int windowHeight,
                             RowExpansion::Kind expansion)
    : pictureWidth_(pictureWidth),
      pictureHeight_(pictureHeight),
      windowWidth_(windowWidth),
      windowHeight_(windowHeight),
      place_(PlacePicture(pictureWidth, pictureHeight, windowWidth, windowHeight)),
      columns_(NearestRuns(pictureWidth, place_.width), expansion),
      rowRuns_(NearestRuns(pictureHeight, place_.height)),
      line_(static_cast<std::size_t>(std::max(pictureWidth, 0) + RowExpansion::kLineSlack)),
      wide_(static_cast<std::size_t>(place_.width)) {}

void NearestScaler::DrawBars(std::uint32_t* window, std::size_t windowPitch) const {
  auto row = [&](int y) { return reinterpret_cast<std::uint32_t*>(reinterpret_cast<BYTE*>(window) + y * windowPitch); };
  for (int y = 0; y < windowHeight_; ++y) {
    std::uint32_t* out = row(y);
    if (y < place_.y || y >= place_.y + place_.height) {
      std::fill_n(out, windowWidth_, 0xFF000000u);
      continue;
    }
    std::fill_n(out, place_.x, 0xFF000000u);
    std::fill_n(out + place_.x + place_.width, windowWidth_ - place_.x - place_.width, 0xFF000000u);
  }
}

void NearestScaler::DrawPicture(const ArgbConverter& converter, const BYTE* source, LONG sourcePitch,
                                std::uint32_t* window, std::size_t windowPitch) {
  DrawPlace(converter, source, sourcePitch,
            reinterpret_cast<std::uint32_t*>(reinterpret_cast<BYTE*>(window) +
                                             static_cast<std::size_t>(place_.y) * windowPitch) +
                place_.x,
            windowPitch);
}

// Each converted row overwrites line_, and wide_ when widening, so one scaler cannot serve two
// draws at once.
void NearestScaler::DrawPlace(const ArgbConverter& converter, const BYTE* source, LONG sourcePitch,
                              std::uint32_t* image, std::size_t imagePitch) {
  auto imageRow = [&](int y) {
    return reinterpret_cast<std::uint32_t*>(reinterpret_cast<BYTE*>(image) + static_cast<std::size_t>(y) * imagePitch);
  };
  const bool sameWidth = place_.width == pictureWidth_;
  const std::size_t width = static_cast<std::size_t>(place_.width);
  int y = 0;
  for (int row = 0; row < pictureHeight_; ++row) {
    const int repeats = rowRuns_[static_cast<std::size_t>(row)];
    // A row that no window row shows is skipped before the cost of converting it.
    if (repeats == 0) continue;
    // The row is made once in the cache and streamed to each window row that shows it.
    converter.ConvertRow(source + static_cast<std::ptrdiff_t>(row) * sourcePitch, static_cast<DWORD>(pictureWidth_),
                         line_.data());
    const std::uint32_t* made = line_.data();
    if (!sameWidth) {
      columns_.Expand(line_.data(), wide_.data());
      made = wide_.data();
    }
    for (int k = 0; k < repeats; ++k) StreamRow(made, imageRow(y + k), width);
    // The runs add up to the place's height, so y ends just past its last row.
    y += repeats;
  }
  FinishStreamedRows();
}
