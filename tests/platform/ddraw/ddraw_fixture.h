// A display on the memory backend, taken exclusively and in 640 x 480 x 8, with helpers to make
// surfaces and read their pixels.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "platform/ddraw/ddraw.h"
#include "platform/ddraw/memory/memory_ddraw.h"
#include "tests/platform/ddraw/display_requests.h"

// Gives each test a fresh DirectDraw object that stays in dd_ until TearDown releases it. SetUp
// opens it with default options; a test that needs others calls Open again, which drops the old
// object and replaces both dd_ and memory_. The surface helpers create through dd_, while the
// static ones work on whatever surface they are handed, locking it for the length of one copy.
class DisplayTest : public ::testing::Test {
 protected:
  void SetUp() override { Open({}); }
  void TearDown() override {
    if (dd_ != nullptr) dd_->Release();
  }

  void Open(const MemoryDirectDrawOptions& options) {
    if (dd_ != nullptr) dd_->Release();
    memory_ = &InstallMemoryDirectDraw(options);
    ASSERT_EQ(DirectDrawCreate(nullptr, &dd_, nullptr), DD_OK);
    // The exclusive level comes before the mode, since DirectDraw ties mode changes to it.
    ASSERT_EQ(dd_->SetCooperativeLevel(kWindow, DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN), DD_OK);
    ASSERT_EQ(dd_->SetDisplayMode(640, 480, 8), DD_OK);
  }

  static DDSURFACEDESC Desc() {
    DDSURFACEDESC desc{};
    desc.dwSize = DDSURFACEDESC_SIZE;
    return desc;
  }

  LPDIRECTDRAWSURFACE Offscreen(DWORD width, DWORD height) {
    DDSURFACEDESC desc = Desc();
    desc.dwFlags = DDSD_WIDTH | DDSD_HEIGHT;
    desc.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN;
    desc.dwWidth = width;
    desc.dwHeight = height;
    LPDIRECTDRAWSURFACE surface = nullptr;
    // ASSERT_EQ returns without a value, so a function with a result has to use EXPECT_EQ and
    // carry on.
    EXPECT_EQ(dd_->CreateSurface(&desc, &surface, nullptr), DD_OK);
    return surface;
  }

  LPDIRECTDRAWSURFACE Primary(DWORD backBuffers = 1) { return MakePrimary(dd_, backBuffers); }

  // Row by row, width bytes each (the pitch gap left out), or the whole rows with their gap.
  static std::vector<BYTE> Pixels(LPDIRECTDRAWSURFACE surface, bool withGap = false) {
    DDSURFACEDESC desc = Desc();
    EXPECT_EQ(surface->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr), DD_OK);
    const DWORD rowBytes = withGap ? static_cast<DWORD>(desc.lPitch) : desc.dwWidth;
    std::vector<BYTE> pixels;
    const auto* first = static_cast<const BYTE*>(desc.lpSurface);
    for (DWORD row = 0; row < desc.dwHeight; ++row) {
      // With width 5 and pitch 8, row 2 starts at byte 16 and adds 5 bytes, or 8 with the gap.
      pixels.insert(pixels.end(), first + row * desc.lPitch, first + row * desc.lPitch + rowBytes);
    }
    EXPECT_EQ(surface->Unlock(nullptr), DD_OK);
    return pixels;
  }

  // Writes width x height bytes, row after row.
  static void Write(LPDIRECTDRAWSURFACE surface, const std::vector<BYTE>& pixels) {
    DDSURFACEDESC desc = Desc();
    ASSERT_EQ(surface->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr), DD_OK);
    auto* first = static_cast<BYTE*>(desc.lpSurface);
    for (DWORD row = 0; row < desc.dwHeight; ++row) {
      // The source is packed, so it must hold at least width x height bytes; bytes in the pitch
      // gap keep their values.
      std::copy_n(pixels.begin() + row * desc.dwWidth, desc.dwWidth, first + row * desc.lPitch);
    }
    ASSERT_EQ(surface->Unlock(nullptr), DD_OK);
  }

  // Passing DDCKEY_COLORSPACE in flags is how DirectDraw marks low to high as a range.
  static void SetSourceKey(LPDIRECTDRAWSURFACE surface, DWORD low, DWORD high, DWORD flags = 0) {
    DDCOLORKEY key{low, high};
    ASSERT_EQ(surface->SetColorKey(DDCKEY_SRCBLT | flags, &key), DD_OK);
  }

  // A made-up non-null handle; no window is created for it.
  inline static const HWND kWindow = reinterpret_cast<HWND>(static_cast<std::uintptr_t>(0x10));
  MemoryDirectDraw* memory_ = nullptr;
  LPDIRECTDRAW dd_ = nullptr;
};
