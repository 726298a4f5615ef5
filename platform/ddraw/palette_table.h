// The 8-to-32-bit conversion of a presented frame: the 256 entries become a table of 32-bit
// pixels once, then every index is looked up in it, with no decision per pixel.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/ddraw/ddraw.h"

using ArgbTable = std::uint32_t[256];

// Opaque 0xAARRGGBB words of the entries (the flags byte is not shown).
void BuildArgbTable(const PALETTEENTRY* entries, ArgbTable& table);

// width x height indices, rows sourcePitch bytes apart, into 32-bit pixels whose rows are
// targetPitch bytes apart.
void ConvertToArgb(const BYTE* source, LONG sourcePitch, DWORD width, DWORD height,
                   const ArgbTable& table, std::uint32_t* target, std::size_t targetPitch);
