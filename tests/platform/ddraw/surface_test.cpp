/*
 * Exercises DirectDraw surfaces through the shared display fixture: flip chains, colour-keyed and
 * stretched blits, fills and locks. A typical test creates surfaces, writes known bytes, runs one
 * operation, then compares the return code and the bytes read back, so a refusal can also be
 * checked for having drawn nothing. Two tests reopen the display with extra bytes per row first,
 * because surface width and pitch must differ to expose code that confuses them. Many expected
 * values depend on what earlier steps left in a surface, so statements within a test cannot be
 * reordered freely.
 */
#include <gtest/gtest.h>

#include <numeric>

#include "ddraw_fixture.h"

namespace {

using SurfaceTest = DisplayTest;

std::vector<BYTE> Filled(std::size_t count, BYTE value) { return std::vector<BYTE>(count, value); }

TEST_F(SurfaceTest, PrimaryChainFlipsAndRotatesItsMemory) {
  LPDIRECTDRAWSURFACE front = Primary(2);
  DDSURFACEDESC desc = Desc();
  ASSERT_EQ(front->GetSurfaceDesc(&desc), DD_OK);
  EXPECT_EQ(desc.dwWidth, 640u);
  EXPECT_EQ(desc.dwHeight, 480u);
  EXPECT_EQ(desc.dwBackBufferCount, 2u);
  EXPECT_EQ(desc.ddpfPixelFormat.dwRGBBitCount, 8u);
  EXPECT_NE(desc.ddsCaps.dwCaps & DDSCAPS_FRONTBUFFER, 0u);

  DDSCAPS caps{DDSCAPS_BACKBUFFER};
  LPDIRECTDRAWSURFACE back = nullptr;
  ASSERT_EQ(front->GetAttachedSurface(&caps, &back), DD_OK);
  LPDIRECTDRAWSURFACE third = nullptr;
  // Asked of the back buffer, the flip capability leads to the next surface in the chain. With two
  // back buffers that is a third surface, not the front again.
  caps.dwCaps = DDSCAPS_FLIP;
  ASSERT_EQ(back->GetAttachedSurface(&caps, &third), DD_OK);
  EXPECT_NE(third, front);
  EXPECT_NE(third, back);

  const std::size_t n = 640 * 480;
  // Three different values tell a rotation from a swap: 1, 2, 3 must become 2, 3, 1, with the old
  // front contents ending up in the last surface.
  Write(front, Filled(n, 1));
  Write(back, Filled(n, 2));
  Write(third, Filled(n, 3));
  ASSERT_EQ(front->Flip(nullptr, DDFLIP_WAIT), DD_OK);
  EXPECT_EQ(Pixels(front), Filled(n, 2));
  EXPECT_EQ(Pixels(back), Filled(n, 3));
  EXPECT_EQ(Pixels(third), Filled(n, 1));
  // Only the chain's first surface flips; a plain surface cannot.
  EXPECT_NE(back->Flip(nullptr, DDFLIP_WAIT), DD_OK);
  EXPECT_EQ(Offscreen(4, 4)->Flip(nullptr, DDFLIP_WAIT), DDERR_INVALIDCAPS);
  // A locked member holds the flip back.
  DDSURFACEDESC locked = Desc();
  // The lock is on the back buffer while the flip is asked of the front, so busy has to be checked
  // across the chain and not just on the surface called.
  ASSERT_EQ(back->Lock(nullptr, &locked, DDLOCK_WAIT, nullptr), DD_OK);
  EXPECT_EQ(front->Flip(nullptr, DDFLIP_WAIT), DDERR_SURFACEBUSY);
  ASSERT_EQ(back->Unlock(nullptr), DD_OK);
}

TEST_F(SurfaceTest, OnePrimaryAndItNeedsTheExclusiveLevelForAChain) {
  Primary();
  DDSURFACEDESC desc = Desc();
  desc.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE;
  LPDIRECTDRAWSURFACE second = nullptr;
  EXPECT_EQ(dd_->CreateSurface(&desc, &second, nullptr), DDERR_PRIMARYSURFACEALREADYEXISTS);
  EXPECT_EQ(second, nullptr);

  LPDIRECTDRAW other = nullptr;
  ASSERT_EQ(DirectDrawCreate(nullptr, &other, nullptr), DD_OK);
  // The first object still owns a primary, yet this one hears about its missing cooperative level,
  // so that check comes first.
  EXPECT_EQ(other->CreateSurface(&desc, &second, nullptr), DDERR_NOCOOPERATIVELEVELSET);
  // The normal level lifts the previous refusal, so the next two errors can only come from lacking
  // exclusive mode.
  ASSERT_EQ(other->SetCooperativeLevel(nullptr, DDSCL_NORMAL), DD_OK);
  desc.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE | DDSCAPS_FLIP | DDSCAPS_COMPLEX;
  desc.dwFlags = DDSD_BACKBUFFERCOUNT;
  desc.dwBackBufferCount = 1;
  EXPECT_EQ(other->CreateSurface(&desc, &second, nullptr), DDERR_NOEXCLUSIVEMODE);
  EXPECT_EQ(other->SetDisplayMode(640, 480, 8), DDERR_NOEXCLUSIVEMODE);
  other->Release();
}

TEST_F(SurfaceTest, ColourKeyedBlitsSkipKeyedSourcePixels) {
  LPDIRECTDRAWSURFACE picture = Offscreen(4, 1);
  Write(picture, {0, 5, 0, 6});
  LPDIRECTDRAWSURFACE target = Offscreen(4, 1);

  struct Case {
    const char* what;
    DWORD low, high, keyFlags;
    bool fast;
    DWORD bltFlags;
    std::vector<BYTE> expected;
  };
  // The source is 0, 5, 0, 6 over a target of 9s, so a 9 in the result marks a skipped pixel. Key
  // range 0 to 5 leaves only the 6; without the range flag the key is just 0, and the 5 is drawn
  // too.
  const Case cases[] = {
      {"BltFast with the key", 0, 0, 0, true, DDBLTFAST_SRCCOLORKEY, {9, 5, 9, 6}},
      {"BltFast without the flag copies all", 0, 0, 0, true, DDBLTFAST_WAIT, {0, 5, 0, 6}},
      {"Blt with the key", 0, 0, 0, false, DDBLT_KEYSRC, {9, 5, 9, 6}},
      {"a range key", 0, 5, DDCKEY_COLORSPACE, true, DDBLTFAST_SRCCOLORKEY, {9, 9, 9, 6}},
      {"high ignored without the range flag", 0, 5, 0, true, DDBLTFAST_SRCCOLORKEY, {9, 5, 9, 6}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Skipped pixels keep what was there, so the target is reset or one case would leak into the
    // next.
    Write(target, {9, 9, 9, 9});
    SetSourceKey(picture, c.low, c.high, c.keyFlags);
    const HRESULT result = c.fast ? target->BltFast(0, 0, picture, nullptr, c.bltFlags)
                                  : target->Blt(nullptr, picture, nullptr, c.bltFlags, nullptr);
    ASSERT_EQ(result, DD_OK);
    ASSERT_EQ(Pixels(target), c.expected);
  }

  // The destination key writes only over the keyed destination pixels.
  Write(target, {9, 1, 9, 1});
  // Key 1 matches target positions 1 and 3, which receive the source's 5 and 6; the 9s stay.
  DDCOLORKEY destKey{1, 1};
  ASSERT_EQ(target->SetColorKey(DDCKEY_DESTBLT, &destKey), DD_OK);
  ASSERT_EQ(target->BltFast(0, 0, picture, nullptr, DDBLTFAST_DESTCOLORKEY), DD_OK);
  EXPECT_EQ(Pixels(target), (std::vector<BYTE>{9, 5, 9, 6}));
  EXPECT_EQ(target->BltFast(0, 0, picture, nullptr, DDBLTFAST_SRCCOLORKEY | DDBLTFAST_DESTCOLORKEY),
            DDERR_INVALIDPARAMS);
}

TEST_F(SurfaceTest, BltFastRefusesAPlacementThatDoesNotFit) {
  LPDIRECTDRAWSURFACE back = Offscreen(640, 480);
  LPDIRECTDRAWSURFACE title = Offscreen(572, 2);
  Write(title, Filled(572 * 2, 7));

  // 84 + 572 = 656 exceeds 640. The blit is refused outright, not clipped.
  EXPECT_EQ(back->BltFast(84, 10, title, nullptr, DDBLTFAST_SRCCOLORKEY), DDERR_INVALIDRECT);
  EXPECT_EQ(Pixels(back), Filled(640 * 480, 0)) << "a refused placement draws nothing";
  EXPECT_EQ(back->BltFast(0, 479, title, nullptr, 0), DDERR_INVALIDRECT);
  // As a DWORD, -4 is 4294967292, and adding the width 572 in 32 bits wraps to 568. A bounds check
  // that let the sum wrap would accept this placement.
  EXPECT_EQ(back->BltFast(static_cast<DWORD>(-4), 0, title, nullptr, 0), DDERR_INVALIDRECT);
  RECT outside{500, 0, 580, 2};
  EXPECT_EQ(back->BltFast(0, 0, title, &outside, 0), DDERR_INVALIDRECT);

  // The tightest fit: 68 + 572 = 640 and 478 + 2 = 480, so the limits themselves are allowed.
  ASSERT_EQ(back->BltFast(68, 478, title, nullptr, DDBLTFAST_SRCCOLORKEY), DD_OK);
  const std::vector<BYTE> pixels = Pixels(back);
  EXPECT_EQ(pixels[478 * 640 + 67], 0);
  EXPECT_EQ(pixels[478 * 640 + 68], 7);
  EXPECT_EQ(pixels[479 * 640 + 639], 7);
}

TEST_F(SurfaceTest, FillsLeaveThePitchGapAlone) {
  MemoryDirectDrawOptions options;
  options.pitchExtra = 12;
  options.gapByte = 0xEE;
  Open(options);
  LPDIRECTDRAWSURFACE surface = Offscreen(20, 3);
  DDSURFACEDESC desc = Desc();
  ASSERT_EQ(surface->GetSurfaceDesc(&desc), DD_OK);
  // 20 pixels plus 12 extra bytes per row.
  ASSERT_EQ(desc.lPitch, 32);

  DDBLTFX fx{};
  fx.dwSize = DDBLTFX_SIZE;
  struct Case {
    DWORD flags, rop, fill;
    BYTE expected;
  };
  // An 8-bit surface takes only the low byte of the fill colour, so 0x1234 fills with 0x34.
  for (const Case& c : {Case{DDBLT_ROP, WHITENESS, 0, 255}, Case{DDBLT_ROP, BLACKNESS, 0, 0},
                        Case{DDBLT_COLORFILL, 0, 0x1234, 0x34}}) {
    fx.dwROP = c.rop;
    fx.dwFillColor = c.fill;
    ASSERT_EQ(surface->Blt(nullptr, nullptr, nullptr, c.flags, &fx), DD_OK);
    const std::vector<BYTE> rows = Pixels(surface, true);
    for (DWORD i = 0; i < rows.size(); ++i) {
      // Rows are read back with their gap, 32 bytes each: columns 0 to 19 are picture, 20 to 31
      // must still hold 0xEE.
      ASSERT_EQ(rows[i], i % 32 < 20 ? c.expected : 0xEE) << "byte " << i;
    }
  }

  // A fill of an area touches that area only.
  RECT area{2, 1, 5, 2};
  fx.dwFillColor = 4;
  // Right and bottom edges are exclusive, so this covers three pixels of row 1, columns 2 to 4.
  // The rest still holds 0x34 from the last case.
  ASSERT_EQ(surface->Blt(&area, nullptr, nullptr, DDBLT_COLORFILL, &fx), DD_OK);
  const std::vector<BYTE> pixels = Pixels(surface);
  EXPECT_EQ(std::count(pixels.begin(), pixels.end(), 4), 3);
  EXPECT_EQ(pixels[20 + 2], 4);

  fx.dwROP = 0x00CC0020;
  EXPECT_EQ(surface->Blt(nullptr, nullptr, nullptr, DDBLT_ROP, &fx), DDERR_NORASTEROPHW);
  // One pixel too wide is refused even though the 32-byte pitch has room for it.
  RECT tooWide{0, 0, 21, 1};
  EXPECT_EQ(surface->Blt(&tooWide, nullptr, nullptr, DDBLT_COLORFILL, &fx), DDERR_INVALIDRECT);
}

TEST_F(SurfaceTest, RasterOperationsCanBeRefusedWhileColourFillsGoOn) {
  LPDIRECTDRAWSURFACE surface = Offscreen(8, 2);
  // Switched off after the surface exists, so the setting must be consulted at blit time.
  memory_->SetRasterOperations(false);
  DDBLTFX fx{};
  fx.dwSize = DDBLTFX_SIZE;
  fx.dwROP = WHITENESS;
  EXPECT_EQ(surface->Blt(nullptr, nullptr, nullptr, DDBLT_ROP, &fx), DDERR_NORASTEROPHW);
  EXPECT_EQ(Pixels(surface), Filled(16, 0));
  fx.dwFillColor = 255;
  // dwROP still holds WHITENESS here; the flags alone decide which field of the effects structure
  // is used.
  EXPECT_EQ(surface->Blt(nullptr, nullptr, nullptr, DDBLT_COLORFILL, &fx), DD_OK);
  EXPECT_EQ(Pixels(surface), Filled(16, 255));

  DDCAPS caps{};
  caps.dwSize = DDCAPS_SIZE;
  ASSERT_EQ(dd_->GetCaps(&caps, nullptr), DD_OK);
  EXPECT_EQ(caps.dwCaps & DDCAPS_ROP, 0u);
}

TEST_F(SurfaceTest, LockGivesTheAreasFirstByteAndRefusesAreasOutside) {
  MemoryDirectDrawOptions options;
  options.pitchExtra = 3;
  Open(options);
  LPDIRECTDRAWSURFACE surface = Offscreen(10, 4);
  DDSURFACEDESC whole = Desc();
  ASSERT_EQ(surface->Lock(nullptr, &whole, DDLOCK_WAIT, nullptr), DD_OK);
  ASSERT_EQ(surface->Unlock(nullptr), DD_OK);
  RECT area{2, 3, 5, 4};
  DDSURFACEDESC part = Desc();
  ASSERT_EQ(surface->Lock(&area, &part, DDLOCK_WAIT, nullptr), DD_OK);
  // The pitch is 10 + 3 = 13, so row 3, column 2 starts 41 bytes in. Comparing with the earlier
  // lock's pointer relies on the memory staying put between locks.
  EXPECT_EQ(static_cast<BYTE*>(part.lpSurface) - static_cast<BYTE*>(whole.lpSurface), 3 * 13 + 2);
  EXPECT_EQ(part.lPitch, 13);
  EXPECT_EQ(surface->Lock(nullptr, &whole, DDLOCK_WAIT, nullptr), DDERR_SURFACEBUSY);
  ASSERT_EQ(surface->Unlock(nullptr), DD_OK);

  // One rectangle each for the left, right and bottom edges, and an empty one whose left equals
  // its right.
  for (RECT outside : {RECT{-1, 0, 2, 2}, RECT{0, 0, 11, 1}, RECT{0, 3, 1, 5}, RECT{4, 0, 4, 1}}) {
    ASSERT_EQ(surface->Lock(&outside, &part, DDLOCK_WAIT, nullptr), DDERR_INVALIDRECT)
        << outside.left << "," << outside.top << " to " << outside.right << "," << outside.bottom;
  }
}

TEST_F(SurfaceTest, BltStretchesNearestAndCopiesOverlappingAreasWhole) {
  LPDIRECTDRAWSURFACE small = Offscreen(2, 2);
  Write(small, {1, 2, 3, 4});
  LPDIRECTDRAWSURFACE large = Offscreen(4, 4);
  ASSERT_EQ(large->Blt(nullptr, small, nullptr, 0, nullptr), DD_OK);
  EXPECT_EQ(Pixels(large), (std::vector<BYTE>{1, 1, 2, 2, 1, 1, 2, 2, 3, 3, 4, 4, 3, 3, 4, 4}));

  LPDIRECTDRAWSURFACE row = Offscreen(6, 1);
  Write(row, {1, 2, 3, 4, 5, 6});
  RECT first{0, 0, 4, 1};
  // Source and destination share columns 2 and 3. A plain forward byte copy would reread its own
  // output and give 1, 2, 1, 2, 1, 2.
  ASSERT_EQ(row->BltFast(2, 0, row, &first, 0), DD_OK);
  EXPECT_EQ(Pixels(row), (std::vector<BYTE>{1, 2, 1, 2, 3, 4}));
}

}  // namespace
