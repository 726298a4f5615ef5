// The basic types and helpers of the window-system interface the saver is written against.
#pragma once

#include <cstddef>
#include <cstdint>

using BOOL = int;
using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using UINT = unsigned int;
using LONG = std::int32_t;
using ULONG = std::uint32_t;
using HRESULT = std::int32_t;
using CHAR = char;
using LPSTR = char*;
using LPCSTR = const char*;
using LPVOID = void*;
using LPCVOID = const void*;
using LPBYTE = BYTE*;
using LPDWORD = DWORD*;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;
using ATOM = WORD;

constexpr BOOL TRUE = 1;
constexpr BOOL FALSE = 0;

// Handles are distinct pointer types, so that one kind can never be passed for another.
#define FLARNEX_DECLARE_HANDLE(name) \
  struct name##__;                   \
  using name = name##__*
FLARNEX_DECLARE_HANDLE(HWND);
FLARNEX_DECLARE_HANDLE(HMENU);
FLARNEX_DECLARE_HANDLE(HDC);
FLARNEX_DECLARE_HANDLE(HICON);
FLARNEX_DECLARE_HANDLE(HCURSOR);
FLARNEX_DECLARE_HANDLE(HBRUSH);
FLARNEX_DECLARE_HANDLE(HPALETTE);
FLARNEX_DECLARE_HANDLE(HBITMAP);
FLARNEX_DECLARE_HANDLE(HGDIOBJ);
FLARNEX_DECLARE_HANDLE(HRSRC);
FLARNEX_DECLARE_HANDLE(HGLOBAL);
FLARNEX_DECLARE_HANDLE(HINSTANCE);
#undef FLARNEX_DECLARE_HANDLE
using HMODULE = HINSTANCE;

struct RECT {
  LONG left;
  LONG top;
  LONG right;
  LONG bottom;
};
using LPRECT = RECT*;
using LPCRECT = const RECT*;

struct POINT {
  LONG x;
  LONG y;
};

struct SIZE {
  LONG cx;
  LONG cy;
};

constexpr WORD LOWORD(std::uintptr_t value) { return static_cast<WORD>(value & 0xFFFF); }
constexpr WORD HIWORD(std::uintptr_t value) { return static_cast<WORD>((value >> 16) & 0xFFFF); }
constexpr LONG MAKELONG(WORD low, WORD high) {
  return static_cast<LONG>(static_cast<DWORD>(low) | (static_cast<DWORD>(high) << 16));
}
// Signed client coordinates packed into an LPARAM, as mouse messages carry them.
constexpr int GET_X_LPARAM(LPARAM lp) { return static_cast<short>(LOWORD(static_cast<std::uintptr_t>(lp))); }
constexpr int GET_Y_LPARAM(LPARAM lp) { return static_cast<short>(HIWORD(static_cast<std::uintptr_t>(lp))); }

constexpr bool SUCCEEDED(HRESULT hr) { return hr >= 0; }
constexpr bool FAILED(HRESULT hr) { return hr < 0; }

// A resource name or type given by number travels in a string pointer whose value is below 65536.
inline LPCSTR MAKEINTRESOURCEA(WORD id) { return reinterpret_cast<LPCSTR>(static_cast<std::uintptr_t>(id)); }
inline bool IS_INTRESOURCE(LPCSTR name) { return (reinterpret_cast<std::uintptr_t>(name) >> 16) == 0; }
inline WORD RESOURCE_ID(LPCSTR name) { return static_cast<WORD>(reinterpret_cast<std::uintptr_t>(name)); }
