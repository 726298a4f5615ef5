/*
 * Tests what surfaces do when they are locked, blitted, cleared, tiled and turned over, and when
 * their memory is lost. The main fixture makes a primary with one back buffer; the tests draw
 * there or on small blanks, then compare pixels and the display's log of calls. A call that finds
 * its surface lost asks the restore hook, and only if that answers TRUE is the call tried again.
 * The pitched fixture checks that fills and copies keep out of the gaps between rows.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ddrawmgr/ddreport.h"
#include "display_fixture.h"

namespace {

class Surfaces : public DisplayTest {
 protected:
  void SetUp() override {
    InitShowDisplay();
    primary = manager.CreatePrimary(DDSCAPS_FLIP | DDSCAPS_COMPLEX, DDSD_BACKBUFFERCOUNT, 1);
    ASSERT_NE(primary, nullptr);
    back = manager.GetAttachedSurface(primary, DDSCAPS_BACKBUFFER);
    ASSERT_NE(back, nullptr);
  }

  CDirPrimary* primary = nullptr;
  CDirSurface* back = nullptr;
};

// The hooks are plain functions without an object of their own, so they count here. Each test that
// uses them sets the count to 0 first.
int g_restoreCalls = 0;
// TRUE asks the surface to repeat the failed call, so it is returned only if the memory is really
// back.
BOOL RestoreAndRetry(CDirSurface* surface) {
  ++g_restoreCalls;
  return surface->Restore() == DD_OK;
}
BOOL GiveUp(CDirSurface*) {
  ++g_restoreCalls;
  return FALSE;
}

TEST_F(Surfaces, ALostSurfaceWithoutAHookFailsQuietly) {
  auto sprite = Blank(8, 8, 3);
  display.LoseSurfaces();
  // No hook and a hook that declines must look the same to the caller. Nothing restores the
  // surfaces between the rounds, so losing them once is enough for both.
  for (RestoreHook hook : {static_cast<RestoreHook>(nullptr), &GiveUp}) {
    g_restoreCalls = 0;
    back->SetRestoreHook(hook);
    primary->SetRestoreHook(hook);
    display.ClearLog();
    ::testing::internal::CaptureStderr();
    // The trace is switched on so that a report, if one were made, would turn up in the captured
    // output.
    g_bDDReportTrace = TRUE;
    ASSERT_EQ(back->Lock(), nullptr);
    ASSERT_EQ(primary->Flip(), DDERR_SURFACELOST);
    ASSERT_EQ(back->BltFast(0, 0, sprite.get(), nullptr, DDBLTFAST_SRCCOLORKEY), DDERR_SURFACELOST);
    ASSERT_EQ(back->BltWhole(sprite.get()), DDERR_SURFACELOST);
    g_bDDReportTrace = FALSE;
    ASSERT_EQ(::testing::internal::GetCapturedStderr(), "") << "a lost surface is not reported";
    // Lock, Flip, BltFast and BltWhole each ask the hook once.
    ASSERT_EQ(g_restoreCalls, hook ? 4 : 0);
    ASSERT_EQ(display.Calls("Lock").size(), 1u) << "no second try";
  }
}

TEST_F(Surfaces, ARestoreHookBringsTheSurfaceBackForOneMoreTry) {
  auto sprite = Blank(8, 8, 3);
  back->SetRestoreHook(&RestoreAndRetry);
  primary->SetRestoreHook(&RestoreAndRetry);
  g_restoreCalls = 0;

  display.LoseSurfaces();
  ASSERT_NE(back->Lock(), nullptr);
  back->Unlock();
  display.LoseSurfaces();
  EXPECT_EQ(primary->Flip(), DD_OK);
  display.LoseSurfaces();
  ASSERT_EQ(sprite->Restore(), DD_OK);  // only the destination is left to the hook
  EXPECT_EQ(back->BltFast(0, 0, sprite.get(), nullptr, 0), DD_OK);
  // One call each for Lock, Flip and BltFast; the sprite was restored directly, past the hook.
  EXPECT_EQ(g_restoreCalls, 3);
}

TEST_F(Surfaces, ClearFallsBackToFillWithoutRasterOperations) {
  for (bool rops : {true, false}) {
    display.SetRasterOperations(rops);
    for (BOOL white : {TRUE, FALSE}) {
      display.ClearLog();
      ASSERT_EQ(back->Clear(white), DD_OK);
      const std::vector<BYTE> pixels = PixelsOf(*back);
      ASSERT_EQ(std::count(pixels.begin(), pixels.end(), white ? 255 : 0), 640 * 480) << rops << white;
      // Clear tries the raster operation first in either case, so one Blt is logged even when the
      // display refuses it and Fill does the work.
      ASSERT_EQ(display.Calls("Blt").size(), 1u);
      ASSERT_EQ(display.Calls("Lock").size(), rops ? 1u : 2u) << "Fill locks, and so does the check";
    }
  }
}

TEST_F(Surfaces, TilePlacesCutPiecesAtTheEdges) {
  auto tile = Blank(64, 64, 5);
  auto target = Blank(100, 70, 0);
  display.ClearLog();
  target->Tile(tile.get(), TRUE);
  std::vector<std::string> pieces;
  for (const MemoryDrawCall& call : display.Calls("BltFast")) pieces.push_back(call.arguments);
  const std::string source = std::to_string(display.IdOf(tile->GetDDSurface()));
  // The target is 100 by 70, so the second column is 100 - 64 = 36 wide and the second row 70 - 64
  // = 6 high. A whole tile passes no rectangle, a cut one passes left, top, right and bottom. The
  // 17 is the wait flag, 16, plus the source colour key, 1.
  EXPECT_EQ(pieces, (std::vector<std::string>{"0,0," + source + ",null,17", "64,0," + source + ",0:0:36:64,17",
                                              "0,64," + source + ",0:0:64:6,17", "64,64," + source + ",0:0:36:6,17"}));
  const std::vector<BYTE> pixels = PixelsOf(*target);
  EXPECT_EQ(std::count(pixels.begin(), pixels.end(), 5), 100 * 70);
  display.ClearLog();
  target->Tile(tile.get(), FALSE);
  // Only the last digit is compared: 16 ends in 6, and 17 would mean that the key was still set.
  EXPECT_EQ(display.Calls("BltFast")[0].arguments.back(), '6') << "flags 16 without the key";
}

TEST_F(Surfaces, BltFastDrawsOnlyWhatFits) {
  auto title = Blank(572, 40, 9);
  // 84 + 572 = 656 passes the right edge at 640. The blit is refused as a whole and not clipped,
  // so callers must cut the source themselves.
  EXPECT_NE(back->BltFast(84, 10, title.get(), nullptr, DDBLTFAST_SRCCOLORKEY), DD_OK);
  std::vector<BYTE> pixels = PixelsOf(*back);
  EXPECT_EQ(std::count(pixels.begin(), pixels.end(), 9), 0) << "nothing drawn";
  // 68 + 572 = 640 fits exactly, so the picture covers columns 68 to 639, and both ends are
  // checked below.
  EXPECT_EQ(back->BltFast(68, 10, title.get(), nullptr, DDBLTFAST_SRCCOLORKEY), DD_OK);
  pixels = PixelsOf(*back);
  EXPECT_EQ(std::count(pixels.begin(), pixels.end(), 9), 572 * 40);
  EXPECT_EQ(pixels[10 * 640 + 68], 9);
  EXPECT_EQ(pixels[10 * 640 + 639], 9);
}

TEST_F(Surfaces, FlipVerticalExchangesRowsAroundTheMiddle) {
  struct Case {
    int height;
    std::vector<BYTE> rows, turned;
  };
  // A single row has no partner and stays, three rows keep the middle one, and two rows change
  // places.
  for (const Case& c : {Case{1, {1, 2, 3, 4}, {1, 2, 3, 4}},
                        Case{3, {1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3}, {3, 3, 3, 3, 2, 2, 2, 2, 1, 1, 1, 1}},
                        Case{2, {1, 1, 1, 1, 2, 2, 2, 2}, {2, 2, 2, 2, 1, 1, 1, 1}}}) {
    auto surface = Blank(4, c.height);
    ASSERT_EQ(surface->CopyPacked(c.rows.data()), DD_OK);
    surface->FlipVertical();
    EXPECT_EQ(PixelsOf(*surface), c.turned) << c.height;
  }
}

TEST_F(Surfaces, AttachedSurfacesAreListedAndBoundsChecked) {
  // The list is filled by this call, so it comes before the count and the lookups. With one back
  // buffer only index 0 is valid, and an index on either side gives null.
  primary->EnumAttached();
  ASSERT_EQ(primary->GetAttachedCount(), 1);
  EXPECT_EQ(primary->GetAttached(0)->GetDDSurface(), back->GetDDSurface());
  EXPECT_EQ(primary->GetAttached(-1), nullptr);
  EXPECT_EQ(primary->GetAttached(1), nullptr);
}

class PitchedSurface : public DisplayTest {
 protected:
  PitchedSurface() : DisplayTest(PitchedDisplay()) {}
  void SetUp() override { InitShowDisplay(); }
};

TEST_F(PitchedSurface, FillAndCopiesWriteOnlyTheWidthOfEachRow) {
  auto surface = Blank(10, 3);
  EXPECT_FALSE(surface->IsContiguous());
  // Each row of 10 pixels is followed by 12 bytes of gap, so row 2 starts at 2 * 22 = 44.
  EXPECT_EQ(surface->GetPitch(), 22);
  EXPECT_EQ(surface->GetRowOffset(2), 44);
  EXPECT_EQ(surface->Fill(7), DD_OK);
  EXPECT_EQ(PixelsOf(*surface), std::vector<BYTE>(30, 7));
  EXPECT_TRUE(GapsUntouched(*surface));

  std::vector<BYTE> rows(30);
  for (int i = 0; i < 30; ++i) rows[i] = static_cast<BYTE>(i);
  ASSERT_EQ(surface->CopyPacked(rows.data()), DD_OK);
  EXPECT_EQ(PixelsOf(*surface), rows) << "a width that is no multiple of 4 is copied whole";
  ASSERT_EQ(surface->CopyDIBBits(rows.data(), 2), DD_OK);
  // The source rows lie 10 bytes apart, and the first one must land at the bottom: bytes 20 to 29,
  // then 10 to 19, then 0 to 9. Turning the surface over afterwards gives the original order back.
  std::vector<BYTE> bottomUp(rows.begin() + 20, rows.end());
  bottomUp.insert(bottomUp.end(), rows.begin() + 10, rows.begin() + 20);
  bottomUp.insert(bottomUp.end(), rows.begin(), rows.begin() + 10);
  EXPECT_EQ(PixelsOf(*surface), bottomUp);
  surface->FlipVertical();
  EXPECT_EQ(PixelsOf(*surface), rows);
  EXPECT_TRUE(GapsUntouched(*surface));
}

}  // namespace
