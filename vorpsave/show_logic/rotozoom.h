// The background: an endless plane tiled with a 64 x 64 texture, turned about the screen centre
// and zoomed, drawn straight into an 8-bit 640 x 480 frame.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "vorpsave/show_logic/sine.h"

constexpr int kRotozoomWidth = 640;
constexpr int kRotozoomHeight = 480;
constexpr int kTextureSize = 64;

struct RotozoomView {
  std::int32_t angle = 0;  // sine-table steps; only the low 11 bits count
  std::int32_t zoom = 0;   // texels per screen pixel, 16.16
  std::int32_t panU = 0;   // whole texels
  std::int32_t panV = 0;
};

// What high detail works out from the texture and keeps from frame to frame: for each texel, the
// texel beside it on screen, for each way the steps may fall. Made again when the texture or the
// steps' whole texels change.
class RotozoomPairs {
 public:
  struct Paired {
    std::uint16_t pairs[4 * kTextureSize * kTextureSize];  // first texel in the low byte
  };
  RotozoomPairs();
  ~RotozoomPairs();
  const Paired& For(const std::uint8_t* texture, std::uint32_t wholeU, std::uint32_t wholeV);

 private:
  std::unique_ptr<Paired> paired_;
  std::uint8_t texture_[kTextureSize * kTextureSize] = {};
  std::uint32_t wholeU_ = 0;
  std::uint32_t wholeV_ = 0;
};

// High detail: every pixel of all 480 rows. Low detail: rows 0, 2, ... 478 and on each the
// columns 0, 2, ... 638 only, stepping twice as far per texel; the other pixels are left alone.
// Row y starts at frame + y * pitch. The texture is 64 rows of 64 palette indices.
void DrawRotozoomHighFrame(std::uint8_t* frame, std::ptrdiff_t pitch, const std::uint8_t* texture,
                           const SineTable& sine, const RotozoomView& view, RotozoomPairs& pairs);
void DrawRotozoomLowFrame(std::uint8_t* frame, std::ptrdiff_t pitch, const std::uint8_t* texture,
                          const SineTable& sine, const RotozoomView& view);
