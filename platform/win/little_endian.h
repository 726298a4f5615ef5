// Whole numbers stored low byte first, as the picture formats hold them.
#pragma once

#include <cstdint>

#include "platform/win/wintypes.h"

inline std::int32_t LittleEndianInt32(const BYTE* p) {
  return static_cast<std::int32_t>(DWORD{p[0]} | DWORD{p[1]} << 8 | DWORD{p[2]} << 16 | DWORD{p[3]} << 24);
}

inline int LittleEndianInt16(const BYTE* p) { return static_cast<std::int16_t>(static_cast<WORD>(p[0] | p[1] << 8)); }
