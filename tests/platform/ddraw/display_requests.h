// What the display tests ask of a DirectDraw object as the display manager does.
#pragma once

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "platform/ddraw/ddraw.h"

// The primary surface with its back buffers; null, with the failure recorded, when the display
// refuses it.
inline LPDIRECTDRAWSURFACE MakePrimary(LPDIRECTDRAW dd, DWORD backBuffers = 1) {
  DDSURFACEDESC desc{};
  desc.dwSize = DDSURFACEDESC_SIZE;
  desc.dwFlags = DDSD_BACKBUFFERCOUNT;
  desc.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE | DDSCAPS_FLIP | DDSCAPS_COMPLEX;
  desc.dwBackBufferCount = backBuffers;
  LPDIRECTDRAWSURFACE front = nullptr;
  EXPECT_EQ(dd->CreateSurface(&desc, &front, nullptr), DD_OK);
  return front;
}

// The modes EnumDisplayModes offers, in order, as width, height and bits per pixel; the failure
// recorded when it fails.
using OfferedMode = std::tuple<DWORD, DWORD, DWORD>;
inline std::vector<OfferedMode> EnumeratedModes(LPDIRECTDRAW dd) {
  std::vector<OfferedMode> modes;
  EXPECT_EQ(dd->EnumDisplayModes(0, nullptr, &modes, [](LPDDSURFACEDESC mode, LPVOID context) {
    static_cast<std::vector<OfferedMode>*>(context)->emplace_back(mode->dwWidth, mode->dwHeight,
                                                                  mode->ddpfPixelFormat.dwRGBBitCount);
    return DDENUMRET_OK;
  }), DD_OK);
  return modes;
}
