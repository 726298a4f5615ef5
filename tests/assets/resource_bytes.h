// The program's embedded resources as bytes, and little-endian reads from them.
#pragma once

#include <cstdint>
#include <span>

#include "platform/win/resources.h"

// Empty when the resource is missing. The name may be a number (MAKEINTRESOURCEA).
inline std::span<const BYTE> ResourceBytes(LPCSTR name, LPCSTR type) {
  HMODULE module = GetModuleHandleA(nullptr);
  HRSRC found = FindResourceA(module, name, type);
  if (!found) return {};
  const auto* bytes = static_cast<const BYTE*>(LockResource(LoadResource(module, found)));
  return {bytes, SizeofResource(module, found)};
}

inline std::uint32_t Read16(std::span<const BYTE> b, std::size_t at) { return b[at] | b[at + 1] << 8; }
inline std::uint32_t Read32(std::span<const BYTE> b, std::size_t at) { return Read16(b, at) | Read16(b, at + 2) << 16; }
