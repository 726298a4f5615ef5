/*
 * Checks how LoadWinG and ProbeDIBFormat settle whether pictures go through WinG and in which row
 * order their memory lies. The fixture puts together a wing32.dll from fake entry points, and each
 * test chooses whether to register it, leave out an entry or change what the fakes answer through
 * the globals. The outcome is read back from the shared DisplayFormatState and from the profile.
 * That state keeps its first answer, so it has to be reset before another attempt can count. The
 * last two tests call the platform's module and display functions directly, without the fixture.
 */
#include "wingdib/wingload.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/gdi/display_caps.h"
#include "platform/win/modules.h"
#include "platform/win/profile.h"
#include "tests/support/config_home.h"

namespace {

// The fakes are reached through bare function pointers and can carry no state, so their answers
// are kept in globals, which the fixture resets for each test.
LONG g_recommendedHeight = 1;
BOOL g_recommendResult = TRUE;
// Only has to be non-null and recognisable; nothing in the fakes looks behind it.
HDC g_wingDC = reinterpret_cast<HDC>(0x1000);

HDC FakeCreateDC() { return g_wingDC; }
// The height is written even when the result is FALSE, so a test can show that a refused
// recommendation is not used.
BOOL FakeRecommend(BITMAPINFO* info) {
  info->bmiHeader.biHeight = g_recommendedHeight;
  return g_recommendResult;
}
// For entry points that only have to be found by name.
void FakeOther() {}

class WinGLoadTest : public ::testing::Test {
 protected:
  WinGLoadTest() {
    SetSystemProfileKey("Flarnex Screen Saver");
    // Without this reset the answer of an earlier test would stand and no load would be tried.
    DisplayFormatState = {};
    g_recommendedHeight = 1;
    g_recommendResult = TRUE;
    g_wingDC = reinterpret_cast<HDC>(0x1000);
    library_.fileName = "wing32.dll";
    for (const char* name : {"WinGCreateBitmap", "WinGGetDIBPointer", "WinGGetDIBColorTable", "WinGSetDIBColorTable",
                             "WinGBitBlt", "WinGStretchBlt", "WinGCreateHalftoneBrush", "WinGCreateHalftonePalette"})
      library_.exports.emplace_back(name, &FakeOther);
    library_.exports.emplace_back("WinGCreateDC", reinterpret_cast<FARPROC>(&FakeCreateDC));
    // Last in the list, so this is the entry that pop_back takes away in the test of an incomplete
    // library.
    library_.exports.emplace_back("WinGRecommendDIBFormat", reinterpret_cast<FARPROC>(&FakeRecommend));
  }
  ~WinGLoadTest() override {
    // The registration refers to library_ by address, so it has to end before the member is
    // destroyed.
    UnregisterBuiltinLibrary(&library_);
    SetDisplayDevice(DisplayDevice::kTrueColour);
    SetSystemProfileKey("");
  }
  std::string ProfileMessage() {
    char buffer[64];
    // The default tells a message that was never written, "(none)", from one that was written
    // empty.
    GetProfileStringA("WinG", "ProfileMessage", "(none)", buffer, sizeof buffer);
    return buffer;
  }

  // As a member it exists before the constructor's body runs and until after the destructor's
  // body, so it covers the profile calls in both.
  TempConfigHome settings_;
  BuiltinLibrary library_;
};

TEST_F(WinGLoadTest, WithoutTheLibraryTheBackendRunsWithoutWinG) {
  for (DisplayDevice device : {DisplayDevice::kTrueColour, DisplayDevice::kPalette256}) {
    SCOPED_TRACE(testing::Message() << "palette device " << (device == DisplayDevice::kPalette256));
    DisplayFormatState = {};
    SetDisplayDevice(device);
    // Top-down is asked for, but a forced order counts only with WinG in use, so the result is
    // bottom-up.
    ProbeDIBFormat("", FALSE, DIB_TOP_DOWN);
    ASSERT_EQ(DisplayFormatState.wingInUse, 0);
    ASSERT_EQ(DisplayFormatState.loaded, 0);
    ASSERT_EQ(DisplayFormatState.library, nullptr);
    ASSERT_EQ(DisplayFormatState.rowOrder, DIB_BOTTOM_UP);
    // A palette display draws with indices into the selected palette, a true colour one with the
    // colours themselves. The index table maps each index to itself, as entry 200 shows.
    ASSERT_EQ(DisplayFormatState.colourUse, device == DisplayDevice::kPalette256 ? DIB_PAL_COLORS : DIB_RGB_COLORS);
    ASSERT_EQ(DisplayFormatState.SharedRGBInfo.header.biSize, 40u);
    ASSERT_EQ(DisplayFormatState.SharedIndexInfo.header.biBitCount, 8);
    ASSERT_EQ(DisplayFormatState.SharedIndexInfo.indices[200], 200);
    ASSERT_EQ(ProfileMessage(), "");  // the show's empty message, written before the attempt
  }
}

TEST_F(WinGLoadTest, TheMessageStaysWhenTheLibraryIsMissingAndIsEmptiedWhenItLoads) {
  EXPECT_FALSE(LoadWinG("Flarnex"));
  EXPECT_EQ(ProfileMessage(), "Flarnex");

  // Starts over as if nothing had been tried, so that the second call really looks for the
  // library.
  DisplayFormatState = {};
  RegisterBuiltinLibrary(&library_);
  EXPECT_TRUE(LoadWinG("Flarnex"));
  EXPECT_EQ(ProfileMessage(), "");
  EXPECT_EQ(library_.references, 1);
}

TEST_F(WinGLoadTest, ANullMessageWritesNothing) {
  RegisterBuiltinLibrary(&library_);
  // With a null message the profile is neither written before the attempt nor emptied after the
  // load.
  EXPECT_TRUE(LoadWinG(nullptr));
  EXPECT_EQ(ProfileMessage(), "(none)");
}

TEST_F(WinGLoadTest, TheFirstAnswerStands) {
  EXPECT_FALSE(LoadWinG(""));
  // Registering the library after a failed attempt changes nothing: the second call answers FALSE,
  // takes no reference and does not write "again".
  RegisterBuiltinLibrary(&library_);
  EXPECT_FALSE(LoadWinG("again"));
  EXPECT_EQ(library_.references, 0);
  EXPECT_EQ(ProfileMessage(), "");
}

TEST_F(WinGLoadTest, ALibraryWithoutAllItsEntryPointsIsLetGo) {
  library_.exports.pop_back();
  RegisterBuiltinLibrary(&library_);
  ProbeDIBFormat("", FALSE, 0);
  EXPECT_EQ(DisplayFormatState.loaded, 0);
  EXPECT_EQ(DisplayFormatState.library, nullptr);
  EXPECT_EQ(DisplayFormatState.wingInUse, 0);
  // The reference taken by the load is given back when an entry is missing, and the state keeps no
  // handle to the library.
  EXPECT_EQ(library_.references, 0);
}

TEST_F(WinGLoadTest, NoWinGNeverLooksForTheLibrary) {
  RegisterBuiltinLibrary(&library_);
  ProbeDIBFormat("message", TRUE, DIB_TOP_DOWN);
  EXPECT_EQ(library_.references, 0);
  // The attempt counts as made although the library was never asked for, and the message is not
  // written either.
  EXPECT_EQ(DisplayFormatState.loadTried, 1);
  EXPECT_EQ(DisplayFormatState.wingInUse, 0);
  EXPECT_EQ(DisplayFormatState.rowOrder, DIB_BOTTOM_UP);
  EXPECT_EQ(ProfileMessage(), "(none)");
}

TEST_F(WinGLoadTest, TheRowOrderComesFromWinGOrIsForced) {
  struct Case {
    LONG height;
    // 0 leaves the order to WinG's recommendation.
    int forced;
    BOOL recommends;
    bool dc;
    int inUse, rowOrder;
  };
  // Only a recommended height of exactly -1 means top-down; -2 gives bottom-up. A forced order
  // overrides the recommendation. In the last two cases WinG refuses or gives no context: the
  // library stays loaded but not in use, and even a forced top-down falls back to bottom-up.
  for (const Case& c : {Case{-1, 0, TRUE, true, 1, DIB_TOP_DOWN}, Case{1, 0, TRUE, true, 1, DIB_BOTTOM_UP},
                        Case{-2, 0, TRUE, true, 1, DIB_BOTTOM_UP}, Case{-1, DIB_BOTTOM_UP, TRUE, true, 1, DIB_BOTTOM_UP},
                        Case{1, DIB_TOP_DOWN, TRUE, true, 1, DIB_TOP_DOWN}, Case{-1, DIB_TOP_DOWN, FALSE, true, 0, DIB_BOTTOM_UP},
                        Case{-1, DIB_TOP_DOWN, TRUE, false, 0, DIB_BOTTOM_UP}}) {
    DisplayFormatState = {};
    // Clearing the state forgets the loaded library without freeing it, so the count is set back
    // by hand.
    library_.references = 0;
    RegisterBuiltinLibrary(&library_);
    g_recommendedHeight = c.height;
    g_recommendResult = c.recommends;
    g_wingDC = c.dc ? reinterpret_cast<HDC>(0x1000) : nullptr;
    ProbeDIBFormat("", FALSE, c.forced);
    EXPECT_EQ(DisplayFormatState.loaded, 1);
    EXPECT_EQ(DisplayFormatState.wingInUse, c.inUse) << c.height << " " << c.forced;
    EXPECT_EQ(DisplayFormatState.rowOrder, c.rowOrder) << c.height << " " << c.forced;
    EXPECT_EQ(DisplayFormatState.wingDC, g_wingDC);
  }
}

TEST(ModulesTest, LibrariesAreFoundOnlyByTheirRegisteredName) {
  BuiltinLibrary library;
  library.fileName = "FAKE.DLL";
  library.exports.emplace_back("Entry", &FakeOther);
  EXPECT_EQ(LoadLibraryA("FAKE.DLL"), nullptr);
  RegisterBuiltinLibrary(&library);
  // A path, a missing extension, an empty name and a null one all find nothing, as the whole
  // registered name has to match.
  for (const char* name : std::initializer_list<const char*>{"./FAKE.DLL", "/tmp/FAKE.DLL", "FAKE", "", nullptr})
    ASSERT_EQ(LoadLibraryA(name), nullptr) << (name != nullptr ? name : "(null)");
  // Case does not matter in the library's name but does in the names of its entries, and entries
  // cannot be asked for by number.
  HMODULE module = LoadLibraryA("fake.dll");
  ASSERT_EQ(module, static_cast<HMODULE>(&library));
  EXPECT_EQ(GetProcAddress(module, "Entry"), &FakeOther);
  EXPECT_EQ(GetProcAddress(module, "entry"), nullptr);
  EXPECT_EQ(GetProcAddress(module, MAKEINTRESOURCEA(1)), nullptr);
  EXPECT_TRUE(FreeLibrary(module));
  // The first call gave back the only reference, so there is nothing left to free.
  EXPECT_FALSE(FreeLibrary(module));
  EXPECT_EQ(GetProcAddress(module, "Entry"), nullptr);  // not loaded any more
  UnregisterBuiltinLibrary(&library);
  EXPECT_EQ(LoadLibraryA("FAKE.DLL"), nullptr);

  // Each call returns the mode set before it, so the second both checks the first and puts the
  // mode back to 0.
  EXPECT_EQ(SetErrorMode(SEM_NOOPENFILEERRORBOX), 0u);
  EXPECT_EQ(SetErrorMode(0), SEM_NOOPENFILEERRORBOX);
}

TEST(DisplayCapsTest, OnlyTheDisplayDriverGivesAContext) {
  EXPECT_EQ(CreateICA("PRINTER", nullptr, nullptr, nullptr), nullptr);
  HDC dc = CreateICA("display", nullptr, nullptr, nullptr);
  ASSERT_NE(dc, nullptr);
  EXPECT_EQ(GetDeviceCaps(dc, RASTERCAPS) & RC_PALETTE, 0);
  // The context is already open: its capabilities follow the device at the time of the question,
  // not at the time of creation.
  SetDisplayDevice(DisplayDevice::kPalette256);
  EXPECT_EQ(GetDeviceCaps(dc, RASTERCAPS) & RC_PALETTE, RC_PALETTE);
  EXPECT_EQ(GetDeviceCaps(dc, NUMRESERVED), 20);
  // There is no fixture here to restore the device for the tests that follow.
  SetDisplayDevice(DisplayDevice::kTrueColour);
  EXPECT_TRUE(DeleteDC(dc));
  EXPECT_FALSE(DeleteDC(dc));
  // A deleted context answers 0 for its capabilities and cannot be deleted twice.
  EXPECT_EQ(GetDeviceCaps(dc, RASTERCAPS), 0);
}

}  // namespace
