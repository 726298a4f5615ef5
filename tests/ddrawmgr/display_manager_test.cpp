/*
 * Runs the display manager on the memory display and judges it both by what its methods return and
 * by the calls the display logged. Init must succeed before surfaces, palettes and modes can be
 * had, and ReleaseAll gives back whatever was made, including what a failed Init left behind.
 * Failures are provoked through FailCall, named after the DirectDraw call that is to fail. Several
 * tests clear the log between steps, because it gathers calls until then and the counts would
 * otherwise take in earlier work.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ddrawmgr/ddreport.h"
#include "display_fixture.h"
#include "tests/support/full_match.h"
#include "tests/support/picture_files.h"

namespace {

class DisplayManager : public DisplayTest {};

TEST_F(DisplayManager, InitTakesTheDisplayAndSetsTheMode) {
  InitShowDisplay();
  EXPECT_EQ(g_pDirectDrawMgr, &manager);
  EXPECT_EQ(display.CooperativeLevel(), kShowLevel);
  const MemoryDisplayMode mode = display.CurrentMode();
  EXPECT_EQ(mode.width, 640u);
  EXPECT_EQ(mode.height, 480u);
  EXPECT_EQ(mode.bitsPerPixel, 8u);
}

TEST_F(DisplayManager, InitWithoutASizeKeepsTheDisplayMode) {
  // Zero in either dimension is enough to keep the desktop's mode, as are negative sizes. The
  // cooperative level and the caps are still asked for, so only the mode change is skipped.
  for (auto [width, height] : {std::pair{0, 480}, std::pair{640, 0}, std::pair{-1, -1}}) {
    display.ClearLog();
    ASSERT_TRUE(manager.Init(TestWindow(), width, height, 8, kShowLevel));
    ASSERT_EQ(display.Calls("SetCooperativeLevel").size(), 1u);
    ASSERT_EQ(display.Calls("GetCaps").size(), 1u);
    ASSERT_TRUE(display.Calls("SetDisplayMode").empty());
    ASSERT_EQ(display.CurrentMode().bitsPerPixel, 32u) << "the desktop's mode stays";
    ASSERT_EQ(g_pDirectDrawMgr, &manager);
    // The next pass calls Init on the same manager, so this one's DirectDraw object has to go
    // first.
    manager.ReleaseAll(TRUE);
  }
}

TEST_F(DisplayManager, AFailingStepStopsInitAndLeavesWhatWasMade) {
  for (const char* step : {"SetCooperativeLevel", "GetCaps", "SetDisplayMode"}) {
    display.FailCall(step, 1, DDERR_GENERIC);
    ASSERT_FALSE(manager.Init(TestWindow(), 640, 480, 8, kShowLevel)) << step;
    // A failed Init keeps its DirectDraw object for ReleaseAll to free, but does not set the
    // global pointer, which therefore stands for a manager whose Init succeeded.
    ASSERT_NE(manager.GetDirectDraw(), nullptr) << step;
    ASSERT_EQ(g_pDirectDrawMgr, nullptr) << step;

    display.ClearLog();
    manager.ReleaseAll(TRUE);
    // The mode is restored even when the failure came before any mode was set: the request to
    // ReleaseAll decides it, not how far Init got.
    ASSERT_EQ(display.Calls("RestoreDisplayMode").size(), 1u) << step;
    ASSERT_EQ(manager.GetDirectDraw(), nullptr) << step;
    ASSERT_EQ(display.LiveObjects(), 0) << step;
  }
}

TEST_F(DisplayManager, WithoutADisplayInitFailsAndTheMakersAnswerNothing) {
  display.FailCall("DirectDrawCreate", 1, DDERR_NODIRECTDRAWHW);
  EXPECT_FALSE(manager.Init(TestWindow(), 640, 480, 8, kShowLevel));
  EXPECT_EQ(manager.GetDirectDraw(), nullptr);
  const BYTE rgb[768] = {};
  CDirSurface* out[2] = {};
  // With no DirectDraw object to call on, the makers must answer null, or a count of 0 for a
  // series, instead of going through a null pointer.
  EXPECT_EQ(manager.CreatePrimary(DDSCAPS_FLIP | DDSCAPS_COMPLEX, DDSD_BACKBUFFERCOUNT, 1), nullptr);
  EXPECT_EQ(manager.LoadSurface("EXPLO1", 0, 0), nullptr);
  EXPECT_EQ(manager.LoadSurfaceSeries(out, 1, 2, "EXPLO", nullptr, 0, 0), 0);
  EXPECT_EQ(manager.CreatePalette(rgb, DDPCAPS_8BIT), nullptr);
}

TEST_F(DisplayManager, ReleaseAllGivesEverythingBackAndMayRunTwice) {
  InitShowDisplay();
  CDirPrimary* primary = manager.CreatePrimary(DDSCAPS_FLIP | DDSCAPS_COMPLEX, DDSD_BACKBUFFERCOUNT, 1);
  ASSERT_NE(primary, nullptr);
  ASSERT_NE(manager.GetAttachedSurface(primary, DDSCAPS_BACKBUFFER), nullptr);
  const BYTE rgb[768] = {};
  ASSERT_NE(manager.CreatePalette(rgb, DDPCAPS_8BIT), nullptr);
  // Without this, the count of 0 after the release would prove nothing.
  ASSERT_GT(manager.GetModeCount(), 0);

  display.ClearLog();
  manager.ReleaseAll(FALSE);
  EXPECT_TRUE(display.Calls("RestoreDisplayMode").empty());
  // The primary, its back buffer and the palette belong to the manager: the test frees none of
  // them, yet no object is left alive.
  EXPECT_EQ(display.LiveObjects(), 0);
  EXPECT_EQ(manager.GetModeCount(), 0);
  EXPECT_EQ(g_pDirectDrawMgr, nullptr);

  display.ClearLog();
  manager.ReleaseAll(TRUE);
  EXPECT_TRUE(display.Log().empty()) << "nothing is left to release";
}

TEST_F(DisplayManager, ModesComeAscendingByWidthHeightAndDepth) {
  MemoryDirectDrawOptions options;
  options.modes = {{640, 480, 16}, {320, 200, 8}, {640, 480, 8}, {640, 400, 8}, {320, 240, 8}};
  // Has to come before Init, which creates its DirectDraw object from the display installed at
  // that moment.
  InstallMemoryDirectDraw(options);
  InitShowDisplay();
  std::vector<std::string> order;
  for (int i = 0; i < manager.GetModeCount(); ++i) {
    const DisplayModeInfo* mode = manager.GetMode(i);
    ASSERT_EQ(mode->dwSize, 120u) << "mode " << i;
    order.push_back(std::to_string(mode->desc.dwWidth) + "x" + std::to_string(mode->desc.dwHeight) + "x" +
                    std::to_string(mode->desc.ddpfPixelFormat.dwRGBBitCount));
  }
  EXPECT_EQ(order, (std::vector<std::string>{"320x200x8", "320x240x8", "640x400x8", "640x480x8", "640x480x16"}));
  EXPECT_EQ(manager.GetMode(-1), nullptr);
  // Indexes run from 0 to the count less one, so the count itself is already out of range and
  // gives null, as -1 does.
  EXPECT_EQ(manager.GetMode(manager.GetModeCount()), nullptr);
}

TEST_F(DisplayManager, ModesAlikeButForTheirRefreshRateEndWhereTheExchangesLeaveThem) {
  MemoryDirectDrawOptions options;
  options.modes = {{640, 480, 8, 60}, {640, 480, 8, 75}, {320, 200, 8, 70}};
  InstallMemoryDirectDraw(options);
  InitShowDisplay();
  std::vector<std::string> order;
  for (int i = 0; i < manager.GetModeCount(); ++i) {
    const DisplayModeInfo* mode = manager.GetMode(i);
    order.push_back(std::to_string(mode->desc.dwWidth) + "x" + std::to_string(mode->desc.dwHeight) + "@" +
                    std::to_string(mode->desc.dwRefreshRate));
  }
  // The first exchange moves the 60 Hz mode to the end, past its 75 Hz twin.
  EXPECT_EQ(order, (std::vector<std::string>{"320x200@70", "640x480@75", "640x480@60"}));
}

TEST_F(DisplayManager, TheShowsChainGivesItsBackBuffer) {
  InitShowDisplay();
  CDirPrimary* primary = manager.CreatePrimary(DDSCAPS_FLIP | DDSCAPS_COMPLEX, DDSD_BACKBUFFERCOUNT, 1);
  ASSERT_NE(primary, nullptr);
  EXPECT_EQ(primary->GetKind(), DIRSURF_KIND_PRIMARY);
  const std::vector<MemoryDrawCall> made = display.Calls("CreateSurface");
  // One CreateSurface call makes the whole chain; the back buffer is fetched from it afterwards,
  // not created separately.
  ASSERT_EQ(made.size(), 1u);
  // 0x218 is FLIP (0x10) and COMPLEX (0x8) as passed in, plus PRIMARYSURFACE (0x200), which
  // CreatePrimary adds itself.
  EXPECT_EQ(made[0].arguments.substr(0, 6), "536,32") << "caps 0x218, flags 0x20";

  CDirSurface* back = manager.GetAttachedSurface(primary, DDSCAPS_BACKBUFFER);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->GetKind(), DIRSURF_KIND_PLAIN);
  EXPECT_EQ(back->GetWidth(), 640);
  EXPECT_EQ(back->GetHeight(), 480);
  EXPECT_EQ(primary->GetPosition(), 1u);
  EXPECT_EQ(back->GetPosition(), 2u);

  CDirSurface* plain = manager.LoadSurface("NOSUCH", 0, 0);
  EXPECT_EQ(plain, nullptr);
  // The back buffer was already handed out once, so a null now shows that each request asks
  // DirectDraw again.
  display.FailCall("GetAttachedSurface", 1, DDERR_NOTFOUND);
  EXPECT_EQ(manager.GetAttachedSurface(primary, DDSCAPS_BACKBUFFER), nullptr);
}

// The trace text of every report made while `run` runs.
template <class Run>
std::string TraceOf(Run run) {
  // Reports reach stderr only for the length of the run. The capture must be ended by
  // GetCapturedStderr before another begins, since googletest allows one at a time.
  g_bDDReportTrace = TRUE;
  ::testing::internal::CaptureStderr();
  run();
  g_bDDReportTrace = FALSE;
  return ::testing::internal::GetCapturedStderr();
}

TEST_F(DisplayManager, FailuresAreReportedUnderTheirUnitWithTheirLine) {
  display.FailCall("SetCooperativeLevel", 1, DDERR_HWNDALREADYSET);
  // The unit is in lower case here but in capitals for the mode failure below, and the patterns
  // hold both spellings. The line number need only be non-zero, so edits to the sources do not
  // break the test.
  EXPECT_THAT(TraceOf([&] { manager.Init(TestWindow(), 640, 480, 8, kShowLevel); }),
              FullyMatches("ddrawmgr, line [1-9][0-9]*: DDERR_HWNDALREADYSET .*\n"));
  manager.ReleaseAll(TRUE);

  display.FailCall("SetDisplayMode", 1, DDERR_INVALIDMODE);
  EXPECT_THAT(TraceOf([&] { manager.Init(TestWindow(), 640, 480, 8, kShowLevel); }),
              FullyMatches("DDRAWMGR, line [1-9][0-9]*: DDERR_INVALIDMODE .*\n"));
  manager.ReleaseAll(TRUE);

  InitShowDisplay();
  CDirPrimary* primary = manager.CreatePrimary(DDSCAPS_FLIP | DDSCAPS_COMPLEX, DDSD_BACKBUFFERCOUNT, 1);
  ASSERT_NE(primary, nullptr);
  display.FailCall("Flip", 1, DDERR_GENERIC);
  EXPECT_THAT(TraceOf([&] { primary->Flip(); }),
              FullyMatches("DIRSURF, line [1-9][0-9]*: DDERR_GENERIC .*\n"));

  const BYTE rgb[768] = {};
  CDirPalette* palette = manager.CreatePalette(rgb, DDPCAPS_8BIT);
  ASSERT_NE(palette, nullptr);
  display.FailCall("GetEntries", 1, DDERR_GENERIC);
  EXPECT_THAT(TraceOf([&] { palette->Save(); }),
              FullyMatches("DIRPAL, line [1-9][0-9]*: DDERR_GENERIC .*\n"));
}

class SurfaceSeries : public DisplayTest {
 protected:
  void SetUp() override {
    for (int n = 1; n <= 12; ++n) {
      // FIREW5 is left out to make a gap in the series. The other pictures are filled with their
      // own number, so one pixel tells which was loaded.
      if (n != 5) AddBitmap(("FIREW" + std::to_string(n)).c_str(), 4, 1, {BYTE(n), BYTE(n), BYTE(n), BYTE(n)});
    }
    InitShowDisplay();
  }
};

TEST_F(SurfaceSeries, StopsAtTheFirstMissingPicture) {
  CDirSurface* out[12] = {};
  // The arguments after the array are the first number and how many to load: from 1, up to 12,
  // stopping at the missing 5, gives 4.
  ASSERT_EQ(manager.LoadSurfaceSeries(out, 1, 12, "FIREW", nullptr, 0, 0), 4);
  for (int i = 0; i < 4; ++i) {
    ASSERT_NE(out[i], nullptr);
    ASSERT_EQ(PixelsOf(*out[i])[0], i + 1) << "FIREW" << i + 1;
  }
  EXPECT_EQ(out[4], nullptr) << "nothing past the count is written";
  // Starting past the gap, 7 pictures from number 6 reach exactly to FIREW12.
  EXPECT_EQ(manager.LoadSurfaceSeries(out, 6, 7, "FIREW", nullptr, 0, 0), 7);
}

TEST_F(SurfaceSeries, ComposesTheExtensionWithOneDot) {
  ScratchFolder folder;
  // In PCX run-length coding 0xC4 is a run of four (0xC0 plus 4), so the row is four pixels of the
  // value that follows.
  folder.Write("LOGO1.PCX", MakePcx(4, 1, 4, {0xC4, 1}));
  folder.Write("LOGO2.PCX", MakePcx(4, 1, 4, {0xC4, 2}));
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(folder.Path());  // names relative to the folder stay short
  for (const char* extension : {"PCX", ".PCX"}) {
    CDirSurface* out[2] = {};
    ASSERT_EQ(manager.LoadSurfaceSeries(out, 1, 2, "LOGO", extension, 0, 0), 2) << extension;
    ASSERT_EQ(PixelsOf(*out[1])[0], 2) << extension;
  }
  // The working directory is shared by the whole process, so later tests would otherwise run from
  // the scratch folder.
  std::filesystem::current_path(before);
}

TEST_F(SurfaceSeries, ANameTooLongForTheSeriesFailsInsteadOfLoadingAShorterOne) {
  // Cut to 31 characters, "...FIREW10" would turn into the name of another picture.
  const std::string longPrefix = std::string(24, 'X') + "FIREW";
  AddBitmap((longPrefix + "1").c_str(), 4, 1, {1, 1, 1, 1});
  AddBitmap((longPrefix + "10").c_str(), 4, 1, {10, 10, 10, 10});
  // 24 X's and "FIREW" make 29 characters, and "10" brings the name to 31, the longest that is
  // accepted.
  ASSERT_EQ(longPrefix.size() + 2, 31u);
  CDirSurface* out[3] = {};
  EXPECT_EQ(manager.LoadSurfaceSeries(out, 10, 1, longPrefix.c_str(), nullptr, 0, 0), 1) << "31 characters fit";
  const std::string tooLong = "X" + longPrefix;
  // One more X makes the full name 32 characters. Cut to 31 it would end in "FIREW1", which exists
  // here, so a loader that shortened names would return 1 instead of 0.
  AddBitmap((tooLong + "1").c_str(), 4, 1, {1, 1, 1, 1});
  EXPECT_EQ(manager.LoadSurfaceSeries(out, 10, 1, tooLong.c_str(), nullptr, 0, 0), 0);
}

TEST_F(SurfaceSeries, LoadedPicturesAreKeyedOnTheGivenIndex) {
  CDirBitmap* keyed = manager.LoadSurface("FIREW1", 0, 0);
  ASSERT_NE(keyed, nullptr);
  const std::vector<MemoryDrawCall> keys = display.Calls("SetColorKey");
  ASSERT_EQ(keys.size(), 1u);
  // 8 is DDCKEY_SRCBLT, followed by the low and high ends of the key range, both the given index
  // 0.
  EXPECT_EQ(keys[0].arguments, "8,0,0");
  display.ClearLog();
  // An index of -1 means no colour key: the picture still loads, but SetColorKey is not called.
  ASSERT_NE(manager.LoadSurface("FIREW2", 0, -1), nullptr);
  EXPECT_TRUE(display.Calls("SetColorKey").empty());
}

}  // namespace
