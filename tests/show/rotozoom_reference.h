// The background drawn the plain way, one pixel after another exactly as the show defines it: the
// oracle that the show's renderers are compared against.
#pragma once

#include <cstddef>
#include <cstdint>

#include "vorpsave/show_logic/rotozoom.h"

// Walks the picture's rows from the top, deriving each row's start from angle, zoom and pan and
// then adding a fixed 16.16 step per pixel. With step 2 the divisor halves, so the steps double
// and only even pixels are written.
inline void DrawRotozoomReference(std::uint8_t* frame, std::ptrdiff_t pitch, const std::uint8_t* texture,
                                  const SineTable& table, const RotozoomView& view, int step) {
  using u32 = std::uint32_t;
  using i32 = std::int32_t;
  const i32 sine = SineOf(table, view.angle);
  const i32 cosine = CosineOf(table, view.angle);
  // Unsigned products wrap where signed ones would overflow; a zoom of 65536 gives an h of 320,
  // hence a du equal to the sine.
  const i32 h = static_cast<i32>(static_cast<u32>(view.zoom) * 320u) >> 16;
  const i32 divisor = 640 / step;
  const u32 du = static_cast<u32>(static_cast<i32>(2u * static_cast<u32>(sine) * static_cast<u32>(h)) / divisor);
  const u32 dv = static_cast<u32>(static_cast<i32>(2u * static_cast<u32>(cosine) * static_cast<u32>(h)) / divisor);
  for (int y = 0; y < 480; y += step) {
    const i32 vy = static_cast<i32>(static_cast<u32>(y - 240) * static_cast<u32>(view.zoom)) >> 16;
    u32 u = (static_cast<u32>(view.panU) << 16) + static_cast<u32>(cosine) * static_cast<u32>(vy) -
            static_cast<u32>(sine) * static_cast<u32>(h);
    u32 v = (static_cast<u32>(view.panV) << 16) -
            (static_cast<u32>(cosine) * static_cast<u32>(h) + static_cast<u32>(sine) * static_cast<u32>(vy));
    for (int x = 0; x < 640; x += step) {
      // Dropping whole turns of 64 texels leaves the column unchanged.
      u &= 0x3FFFFF;
      const i32 row = (static_cast<i32>(v) >> 16) & 63;
      const i32 column = (static_cast<i32>(u) >> 16) & 63;
      frame[y * pitch + x] = texture[64 * row + column];
      u += du;
      v += dv;
    }
  }
}
