// The row loops of each conversion form and the making of their tables; only the converter
// calls them.
#pragma once

#include <cstdint>

#include "platform/ddraw/argb_converter.h"

void BuildArgbPairs(const ArgbTable& table, std::uint32_t* pairs);
void ConvertRowByPairs(const std::uint32_t* pairs, const BYTE* in, DWORD width, std::uint32_t* out);

void BuildBytePlanes(const ArgbTable& table, BYTE (&planes)[3][256]);
bool BytePlanesSupported();
void ConvertRowByBytePlanes(const BYTE (&planes)[3][256], const BYTE* in, DWORD width, std::uint32_t* out);
