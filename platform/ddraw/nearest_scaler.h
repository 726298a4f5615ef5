// The picture scaled into a window of 32-bit pixels in the same pass as its conversion: the
// picture keeps its aspect ratio between black bars, and each window pixel shows the picture
// pixel under its centre (nearest). Each picture row is looked up once and widened once, in the
// cache, and streamed to every window row that shows it (streamed_rows.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/ddraw/argb_converter.h"
#include "platform/ddraw/row_expansion.h"

// Where the picture lies in the window, in window pixels.
struct PicturePlace {
  int x;
  int y;
  int width;
  int height;
  bool operator==(const PicturePlace&) const = default;
};

// As large as fits with the aspect ratio kept, centred: the width or the height fills the window.
PicturePlace PlacePicture(int pictureWidth, int pictureHeight, int windowWidth, int windowHeight);

// How many of `target` pixels show each of `source` pixels, when target pixel t shows source pixel
// floor((t + 1/2) * source / target), worked in 16.16 fixed point. Some are 0 when target is
// smaller than source.
std::vector<int> NearestRuns(int source, int target);

class NearestScaler {
 public:
  // For pictures of this size in a window of this size.
  NearestScaler(int pictureWidth, int pictureHeight, int windowWidth, int windowHeight,
                RowExpansion::Kind expansion = RowExpansion::Fastest());

  const PicturePlace& Place() const { return place_; }
  RowExpansion::Kind Expansion() const { return columns_.GetKind(); }
  // Whether it was made for these sizes.
  bool Fits(int pictureWidth, int pictureHeight, int windowWidth, int windowHeight) const {
    return pictureWidth == pictureWidth_ && pictureHeight == pictureHeight_ && windowWidth == windowWidth_ &&
           windowHeight == windowHeight_;
  }

  // The bars: every window pixel outside the picture's place, black.
  void DrawBars(std::uint32_t* window, std::size_t windowPitch) const;
  // The picture, through the converter's tables, into its place.
  void DrawPicture(const ArgbConverter& converter, const BYTE* source, LONG sourcePitch, std::uint32_t* window,
                   std::size_t windowPitch);
  // The same into an image of the place's size alone, its top-left pixel the place's.
  void DrawPlace(const ArgbConverter& converter, const BYTE* source, LONG sourcePitch, std::uint32_t* image,
                 std::size_t imagePitch);

 private:
  int pictureWidth_;
  int pictureHeight_;
  int windowWidth_;
  int windowHeight_;
  PicturePlace place_;
  RowExpansion columns_;
  std::vector<int> rowRuns_;
  std::vector<std::uint32_t> line_;  // one converted picture row, with room for the expansion's reads
  std::vector<std::uint32_t> wide_;  // that row widened to the place's width
};
