// The primary surface with its back buffers, asked for as the display manager asks; null, with
// the failure recorded, when the display refuses it.
#pragma once

#include <gtest/gtest.h>

#include "platform/ddraw/ddraw.h"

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
