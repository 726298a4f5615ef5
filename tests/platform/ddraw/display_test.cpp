/*
 * Drives the DirectDraw interface on a display kept in memory and checks result codes, recorded
 * calls and shown frames. The fixture's dd_ is the caller's side, from which surfaces and palettes
 * are made; memory_ is the same display seen from behind, where a test plans failures, loses
 * surfaces, hooks frames and reads the current mode back. The last test has no fixture and
 * installs the display itself, since it needs one that refuses to be created.
 */
#include <gtest/gtest.h>

#include <tuple>

#include "ddraw_fixture.h"

namespace {

TEST_F(DisplayTest, RecordsWithAWrongSizeAreRefused) {
  LPDIRECTDRAWSURFACE surface = Offscreen(8, 8);
  // The struct's own sizeof is among the wrong sizes, so where this runs it differs from
  // DDSURFACEDESC_SIZE. dwSize has to come from the constant.
  for (DWORD size : {0u, DDSURFACEDESC_SIZE - 1, DDSURFACEDESC_SIZE + 4,
                     static_cast<DWORD>(sizeof(DDSURFACEDESC))}) {
    SCOPED_TRACE(size);
    DDSURFACEDESC desc{};
    desc.dwSize = size;
    desc.dwFlags = DDSD_WIDTH | DDSD_HEIGHT;
    desc.dwWidth = desc.dwHeight = 4;
    LPDIRECTDRAWSURFACE made = nullptr;
    EXPECT_EQ(dd_->CreateSurface(&desc, &made, nullptr), DDERR_INVALIDPARAMS);
    EXPECT_EQ(made, nullptr);
    EXPECT_EQ(surface->GetSurfaceDesc(&desc), DDERR_INVALIDPARAMS);
    EXPECT_EQ(surface->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr), DDERR_INVALIDPARAMS);
    EXPECT_EQ(dd_->EnumDisplayModes(0, &desc, nullptr, [](LPDDSURFACEDESC, LPVOID) {
      return DDENUMRET_OK;
    }), DDERR_INVALIDPARAMS);
  }
  DDCAPS driver{};
  DDCAPS emulation{};
  driver.dwSize = DDCAPS_SIZE;
  // The driver's record is right and only the second is four bytes short, so the refusal shows
  // that both records are checked.
  emulation.dwSize = DDCAPS_SIZE - 4;
  EXPECT_EQ(dd_->GetCaps(&driver, &emulation), DDERR_INVALIDPARAMS);
  emulation.dwSize = DDCAPS_SIZE;
  EXPECT_EQ(dd_->GetCaps(&driver, &emulation), DD_OK);
  EXPECT_NE(driver.dwCaps & DDCAPS_BLTCOLORFILL, 0u);

  DDBLTFX fx{};
  // Apart from the size this is a plain black fill, so the size alone causes the refusal.
  fx.dwSize = DDBLTFX_SIZE - 1;
  fx.dwROP = BLACKNESS;
  EXPECT_EQ(surface->Blt(nullptr, nullptr, nullptr, DDBLT_ROP, &fx), DDERR_INVALIDPARAMS);
}

TEST_F(DisplayTest, DisplayModesAreOfferedInTheDisplaysOrderAndOnly8BitOnesCanBeSet) {
  std::vector<std::tuple<DWORD, DWORD, DWORD>> seen;
  // A lambda without captures converts to the callback pointer the interface takes, so the vector
  // has to travel through the context argument.
  auto collect = [](LPDDSURFACEDESC mode, LPVOID context) -> HRESULT {
    EXPECT_EQ(mode->dwSize, DDSURFACEDESC_SIZE);
    static_cast<decltype(seen)*>(context)->emplace_back(mode->dwWidth, mode->dwHeight,
                                                        mode->ddpfPixelFormat.dwRGBBitCount);
    return DDENUMRET_OK;
  };
  ASSERT_EQ(dd_->EnumDisplayModes(0, nullptr, &seen, collect), DD_OK);
  // The list is compared in order: 16 bit modes come first and the sizes are unsorted, so sorting
  // or filtering them would fail here.
  const std::vector<std::tuple<DWORD, DWORD, DWORD>> expected = {
      {640, 480, 16}, {320, 200, 8}, {640, 480, 8}, {640, 480, 32}, {800, 600, 8}};
  EXPECT_EQ(seen, expected);

  seen.clear();
  // Cancelling is no error: the call still returns DD_OK, and the single entry shows that nothing
  // was offered after the first mode.
  ASSERT_EQ(dd_->EnumDisplayModes(0, nullptr, &seen, [](LPDDSURFACEDESC mode, LPVOID context) {
    static_cast<decltype(seen)*>(context)->emplace_back(mode->dwWidth, 0, 0);
    return DDENUMRET_CANCEL;
  }), DD_OK);
  EXPECT_EQ(seen.size(), 1u);

  // The two refusals differ: 1024x768 is not in the list above, while 640x480 at 16 bits is in it
  // but is not an 8 bit mode.
  EXPECT_EQ(dd_->SetDisplayMode(1024, 768, 8), DDERR_INVALIDMODE);
  EXPECT_EQ(dd_->SetDisplayMode(640, 480, 16), DDERR_UNSUPPORTED);
  ASSERT_EQ(dd_->SetDisplayMode(320, 200, 8), DD_OK);
  EXPECT_EQ(memory_->CurrentMode().width, 320u);
  ASSERT_EQ(dd_->RestoreDisplayMode(), DD_OK);
  EXPECT_EQ(memory_->CurrentMode().bitsPerPixel, 32u);
}

TEST_F(DisplayTest, CooperativeLevelsMustBeNormalOrExclusiveFullScreen) {
  // Covers no flag, each half of the exclusive pair alone, normal mixed with either half, and a
  // lone 0x100.
  for (DWORD flags : {0u, DDSCL_EXCLUSIVE, DDSCL_FULLSCREEN, DDSCL_NORMAL | DDSCL_EXCLUSIVE,
                      DDSCL_NORMAL | DDSCL_FULLSCREEN, 0x100u}) {
    ASSERT_EQ(dd_->SetCooperativeLevel(kWindow, flags), DDERR_INVALIDPARAMS) << flags;
  }
  // Exclusive full screen needs a window to take over; the normal level accepts null.
  EXPECT_EQ(dd_->SetCooperativeLevel(nullptr, DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN),
            DDERR_INVALIDPARAMS);
  EXPECT_EQ(dd_->SetCooperativeLevel(nullptr, DDSCL_NORMAL), DD_OK);
  EXPECT_EQ(memory_->CooperativeLevel(), DDSCL_NORMAL);
}

TEST_F(DisplayTest, PlannedFaultsFailTheNthCallOnly) {
  LPDIRECTDRAWSURFACE surface = Offscreen(4, 4);
  // Each plan counts the calls of its own name, so the Locks below do not use up the plan for
  // SetDisplayMode. A plan is spent once it has struck: the third Lock works again.
  memory_->FailCall("Lock", 2, DDERR_SURFACEBUSY);
  memory_->FailCall("SetDisplayMode", 1, DDERR_INVALIDMODE);
  DDSURFACEDESC desc = Desc();
  EXPECT_EQ(surface->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr), DD_OK);
  EXPECT_EQ(surface->Unlock(nullptr), DD_OK);
  EXPECT_EQ(surface->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr), DDERR_SURFACEBUSY);
  EXPECT_EQ(surface->Unlock(nullptr), DDERR_INVALIDPARAMS) << "the failed lock locked nothing";
  EXPECT_EQ(surface->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr), DD_OK);
  EXPECT_EQ(surface->Unlock(nullptr), DD_OK);
  EXPECT_EQ(dd_->SetDisplayMode(640, 480, 8), DDERR_INVALIDMODE);
  EXPECT_EQ(dd_->SetDisplayMode(640, 480, 8), DD_OK);

  memory_->FailCall("DirectDrawCreate", 1, DDERR_OUTOFMEMORY);
  // Starts as a non-null value, so that null afterwards proves the failing call wrote to it.
  LPDIRECTDRAW other = reinterpret_cast<LPDIRECTDRAW>(1);
  EXPECT_EQ(DirectDrawCreate(nullptr, &other, nullptr), DDERR_OUTOFMEMORY);
  EXPECT_EQ(other, nullptr);

  // Failed calls are recorded too: three Locks were made, and index 1 is the one that was refused.
  const std::vector<MemoryDrawCall> locks = memory_->Calls("Lock");
  ASSERT_EQ(locks.size(), 3u);
  EXPECT_EQ(locks[1].result, DDERR_SURFACEBUSY);
  EXPECT_EQ(locks[1].object, memory_->IdOf(surface));
  EXPECT_EQ(locks[1].arguments, "null,1");
  EXPECT_EQ(memory_->Calls("SetDisplayMode").back().arguments, "640,480,8");
}

TEST_F(DisplayTest, LostSurfacesRefuseEveryAccessUntilRestored) {
  LPDIRECTDRAWSURFACE front = Primary();
  DDSCAPS caps{DDSCAPS_BACKBUFFER};
  LPDIRECTDRAWSURFACE back = nullptr;
  ASSERT_EQ(front->GetAttachedSurface(&caps, &back), DD_OK);
  LPDIRECTDRAWSURFACE picture = Offscreen(4, 4);
  memory_->LoseSurfaces();

  DDSURFACEDESC desc = Desc();
  DDBLTFX fx{};
  fx.dwSize = DDBLTFX_SIZE;
  fx.dwROP = BLACKNESS;
  EXPECT_EQ(back->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr), DDERR_SURFACELOST);
  EXPECT_EQ(back->BltFast(0, 0, picture, nullptr, DDBLTFAST_SRCCOLORKEY), DDERR_SURFACELOST);
  EXPECT_EQ(back->Blt(nullptr, nullptr, nullptr, DDBLT_ROP, &fx), DDERR_SURFACELOST);
  EXPECT_EQ(front->Flip(nullptr, DDFLIP_WAIT), DDERR_SURFACELOST);
  EXPECT_EQ(back->IsLost(), DDERR_SURFACELOST);

  // Restoring the chain's first surface restores the chain; the picture stays lost.
  ASSERT_EQ(front->Restore(), DD_OK);
  EXPECT_EQ(back->IsLost(), DD_OK);
  EXPECT_EQ(front->Flip(nullptr, DDFLIP_WAIT), DD_OK);
  // The target is back by now, so a lost source alone is enough to refuse the copy.
  EXPECT_EQ(back->BltFast(0, 0, picture, nullptr, 0), DDERR_SURFACELOST);
  ASSERT_EQ(picture->Restore(), DD_OK);
  EXPECT_EQ(back->BltFast(0, 0, picture, nullptr, 0), DD_OK);
}

TEST_F(DisplayTest, TheFrameHookSeesEveryFlipAndEveryChangeOfTheShownPalette) {
  struct Seen {
    BYTE firstPixel;
    BYTE redOfFirstPixel;
    bool flipped;
  };
  std::vector<Seen> frames;
  memory_->SetFrameHook([&](const MemoryFrame& frame) {
    EXPECT_EQ(frame.width, 640u);
    EXPECT_EQ(frame.height, 480u);
    // The colour is looked up through the frame's own entries, so a palette change shows even
    // though the pixel's index stays 3.
    frames.push_back({frame.pixels[0], frame.entries[frame.pixels[0]].peRed, frame.flipped});
  });
  LPDIRECTDRAWSURFACE front = Primary();
  DDSCAPS caps{DDSCAPS_BACKBUFFER};
  LPDIRECTDRAWSURFACE back = nullptr;
  ASSERT_EQ(front->GetAttachedSurface(&caps, &back), DD_OK);

  PALETTEENTRY entries[256] = {};
  entries[3] = {100, 0, 0, 0};
  LPDIRECTDRAWPALETTE shown = nullptr;
  LPDIRECTDRAWPALETTE other = nullptr;
  ASSERT_EQ(dd_->CreatePalette(DDPCAPS_8BIT, entries, &shown, nullptr), DD_OK);
  // A second palette with the same entries that is never attached; changing it below must not
  // produce a frame.
  ASSERT_EQ(dd_->CreatePalette(DDPCAPS_8BIT, entries, &other, nullptr), DD_OK);
  ASSERT_EQ(front->SetPalette(shown), DD_OK);

  Write(back, std::vector<BYTE>(640 * 480, 3));
  ASSERT_EQ(front->Flip(nullptr, DDFLIP_WAIT), DD_OK);
  const PALETTEENTRY brighter{200, 0, 0, 0};
  ASSERT_EQ(shown->SetEntries(0, 3, 1, &brighter), DD_OK);
  ASSERT_EQ(other->SetEntries(0, 3, 1, &brighter), DD_OK);
  ASSERT_EQ(back->BltFast(0, 0, back, nullptr, 0), DD_OK);  // drawing alone presents nothing

  // The three frames are the attaching, the flip and the change to the shown palette. The other
  // palette's change and the copy within the back buffer add none.
  ASSERT_EQ(frames.size(), 3u);
  EXPECT_FALSE(frames[0].flipped);  // the palette attached
  EXPECT_EQ(frames[0].firstPixel, 0);
  EXPECT_TRUE(frames[1].flipped);
  EXPECT_EQ(frames[1].firstPixel, 3);
  EXPECT_EQ(frames[1].redOfFirstPixel, 100);
  EXPECT_FALSE(frames[2].flipped);
  EXPECT_EQ(frames[2].redOfFirstPixel, 200);
  // Frames caused by the palette do not count as flips.
  EXPECT_EQ(memory_->FlipCount(), 1);
}

TEST_F(DisplayTest, ReleasingTheDisplayEndsEverythingItMadeAndGivesTheModeBack) {
  LPDIRECTDRAWSURFACE front = Primary();
  DDSCAPS caps{DDSCAPS_BACKBUFFER};
  LPDIRECTDRAWSURFACE back = nullptr;
  ASSERT_EQ(front->GetAttachedSurface(&caps, &back), DD_OK);
  Offscreen(16, 16);
  PALETTEENTRY entries[256] = {};
  LPDIRECTDRAWPALETTE palette = nullptr;
  ASSERT_EQ(dd_->CreatePalette(DDPCAPS_8BIT, entries, &palette, nullptr), DD_OK);
  ASSERT_EQ(front->SetPalette(palette), DD_OK);
  EXPECT_EQ(memory_->LiveObjects(), 5);  // the object, three surfaces, the palette

  // A back buffer lives as long as its chain; the chain ends with its first surface.
  EXPECT_EQ(back->Release(), 1u);
  // The count reaches zero, yet the five live objects below show that the chain still holds the
  // back buffer.
  EXPECT_EQ(back->Release(), 0u);
  EXPECT_EQ(memory_->LiveObjects(), 5);
  EXPECT_EQ(front->Release(), 0u);
  // Front and back are gone together, 5 - 2 = 3: the object, the offscreen surface and the
  // palette.
  EXPECT_EQ(memory_->LiveObjects(), 3);
  EXPECT_EQ(memory_->IdOf(front), 0);

  // Ending the primary chain does not restore the mode; that happens when the display object is
  // released.
  EXPECT_EQ(memory_->CurrentMode().bitsPerPixel, 8u);
  dd_->Release();
  // Cleared so that nothing releases the ended object a second time.
  dd_ = nullptr;
  EXPECT_EQ(memory_->LiveObjects(), 0);
  EXPECT_EQ(memory_->CurrentMode().bitsPerPixel, 32u);
}

TEST(DisplayCreateTest, NoDisplayWithoutABackendOrWithADriverName) {
  MemoryDirectDrawOptions options;
  options.noDisplay = true;
  InstallMemoryDirectDraw(options);
  LPDIRECTDRAW dd = nullptr;
  EXPECT_EQ(DirectDrawCreate(nullptr, &dd, nullptr), DDERR_NODIRECTDRAWHW);
  // Replaces the display that refuses everything, so that the next refusal can only come from the
  // driver argument.
  InstallMemoryDirectDraw();
  // The 8 is no real GUID address: being non-null is what gets it refused, so it must not be read
  // through.
  EXPECT_EQ(DirectDrawCreate(reinterpret_cast<LPGUID>(8), &dd, nullptr), DDERR_NODIRECTDRAWHW);
  EXPECT_EQ(DirectDrawCreate(nullptr, nullptr, nullptr), DDERR_INVALIDPARAMS);
}

}  // namespace
