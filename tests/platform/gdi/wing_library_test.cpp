/*
 * Loads the WinG library the way a program does, by module name and exported entry name, and
 * checks the entry points by the pixels that reach the in-memory screen and by the call log. A
 * WinGLibrary object makes the module loadable for as long as it lives, so it has to exist before
 * LoadLibraryA runs. Most tests then create a WinG context, select a bitmap filled from a test
 * picture, blit it to the screen's context and compare.
 */
#include "platform/gdi/wing/wing_library.h"

#include <gtest/gtest.h>

#include <cstring>

#include "gdi_fixture.h"
#include "platform/gdi/gdi_object.h"
#include "platform/gdi/palette.h"
#include "platform/gdi/window_dc.h"
#include "platform/win/modules.h"

namespace {

// The registration test looks up this whole list; Entries below takes just the seven that the
// other tests call.
constexpr const char* kEntryNames[] = {
    "WinGCreateDC",         "WinGCreateBitmap",     "WinGGetDIBPointer", "WinGRecommendDIBFormat",
    "WinGGetDIBColorTable", "WinGSetDIBColorTable", "WinGBitBlt",        "WinGStretchBlt",
    "WinGCreateHalftoneBrush", "WinGCreateHalftonePalette"};

// The entry points as the library exports them.
struct Entries {
  explicit Entries(HMODULE library) {
    // The assertion sits in a lambda because ASSERT_NE returns from the function around it: a
    // missing entry is reported by name and the remaining ones are still taken.
    auto take = [library](auto& slot, const char* name) {
      // The slot's own type gives the cast, so each pointer's signature is written once, in its
      // declaration below.
      slot = reinterpret_cast<std::remove_reference_t<decltype(slot)>>(GetProcAddress(library, name));
      ASSERT_NE(slot, nullptr) << name;
    };
    take(CreateDC, "WinGCreateDC");
    take(Recommend, "WinGRecommendDIBFormat");
    take(CreateBitmap, "WinGCreateBitmap");
    take(GetDIBPointer, "WinGGetDIBPointer");
    take(SetColours, "WinGSetDIBColorTable");
    take(BitBlt, "WinGBitBlt");
    take(StretchBlt, "WinGStretchBlt");
  }
  HDC (*CreateDC)();
  BOOL (*Recommend)(BITMAPINFO*);
  HBITMAP (*CreateBitmap)(HDC, const BITMAPINFO*, void**);
  void* (*GetDIBPointer)(HBITMAP, BITMAPINFO*);
  UINT (*SetColours)(HDC, UINT, UINT, const RGBQUAD*);
  BOOL (*BitBlt)(HDC, int, int, int, int, HDC, int, int);
  BOOL (*StretchBlt)(HDC, int, int, int, int, HDC, int, int, int, int);
};

// Keeps the library registered and loaded during a test, with the screen's context as the
// destination of the blits.
class WinGLibraryTest : public GdiTest {
 protected:
  WinGLibraryTest() : library(LoadLibraryA("WING32.DLL")), wing(library), screen(GetDC(nullptr)) {}
  ~WinGLibraryTest() override {
    // This body runs before the members are destroyed, so the module is freed while `registered`
    // still provides it.
    ReleaseDC(nullptr, screen);
    FreeLibrary(library);
  }

  // A WinG context holding a bitmap that shows `p` (its rows in p's order, its colours).
  HBITMAP SelectPicture(HDC dc, const Picture& p) {
    void* bits = nullptr;
    HBITMAP bitmap = wing.CreateBitmap(dc, p.Info(), &bits);
    EXPECT_NE(bitmap, nullptr);
    // CreateBitmap hands out the same pixel memory that GetDIBPointer later finds from the handle
    // alone; the header argument may be null.
    EXPECT_EQ(bits, wing.GetDIBPointer(bitmap, nullptr));
    // The bitmap was made from p's own header, so row length and row order agree and the bytes can
    // be copied as one block.
    std::memcpy(bits, p.bits.data(), p.bits.size());
    EXPECT_NE(SelectObject(dc, bitmap), nullptr) << "a WinG context starts with a stock bitmap";
    return bitmap;
  }

  // Members are initialised in the order declared here, whatever the initialiser list says:
  // registration, module, entries. Declared after `library`, this would come too late and
  // LoadLibraryA would return null.
  WinGLibrary registered;
  HMODULE library;
  Entries wing;
  HDC screen;
};

TEST(WinGLibraryRegistration, IsFoundWithItsTenEntryPointsOnlyWhileItLives) {
  EXPECT_EQ(LoadLibraryA("WING32.DLL"), nullptr);
  {
    WinGLibrary wing;
    // Lower case here and upper case elsewhere: the module name is matched without regard to case.
    HMODULE library = LoadLibraryA("wing32.dll");
    ASSERT_NE(library, nullptr);
    for (const char* name : kEntryNames) ASSERT_NE(GetProcAddress(library, name), nullptr) << name;
    // Removing an export also affects a module that is loaded already: the next GetProcAddress for
    // it returns null.
    wing.RemoveExport("WinGStretchBlt");
    EXPECT_EQ(GetProcAddress(library, "WinGStretchBlt"), nullptr);
    FreeLibrary(library);
  }
  EXPECT_EQ(LoadLibraryA("WING32.DLL"), nullptr);
}

TEST_F(WinGLibraryTest, RecommendsTheRowOrderAskedForAndFailsOnRequest) {
  // BITMAPINFO itself declares a single colour, so this layout leaves room behind the header for a
  // full table of 256.
  struct {
    BITMAPINFOHEADER header;
    RGBQUAD colours[256];
  } info{};
  ASSERT_TRUE(wing.Recommend(reinterpret_cast<BITMAPINFO*>(&info)));
  // The sign of the height is the recommended row order: 1 means bottom-up, -1 top-down.
  EXPECT_EQ(info.header.biHeight, 1);
  EXPECT_EQ(info.header.biBitCount, 8);
  // Options are read at each call, so a change here reaches the entry pointers fetched earlier.
  registered.Options().recommendTopDown = true;
  ASSERT_TRUE(wing.Recommend(reinterpret_cast<BITMAPINFO*>(&info)));
  EXPECT_EQ(info.header.biHeight, -1);
  registered.Options().failRecommend = true;
  EXPECT_FALSE(wing.Recommend(reinterpret_cast<BITMAPINFO*>(&info)));

  HDC dc = wing.CreateDC();
  EXPECT_NE(dc, nullptr);
  DeleteDC(dc);
  registered.Options().failCreateDC = true;
  EXPECT_EQ(wing.CreateDC(), nullptr);
}

TEST_F(WinGLibraryTest, BlitsShowTheSelectedBitmapUprightInBothRowOrders) {
  for (bool topDown : {false, true}) {
    SCOPED_TRACE(topDown ? "top-down" : "bottom-up");
    // The comparison covers the whole screen and expects black outside the three blits, so the
    // previous round's pixels must go.
    GetMemoryScreen().Reset(64, 48);
    HDC dc = wing.CreateDC();
    const Picture p = MakePicture(5, 3, topDown, Place);
    HBITMAP bitmap = SelectPicture(dc, p);
    ASSERT_TRUE(wing.BitBlt(screen, 2, 1, 5, 3, dc, 0, 0));
    ASSERT_TRUE(wing.StretchBlt(screen, 20, 0, 10, 6, dc, 0, 0, 5, 3));
    // The source corner counts from the picture's top in both row orders: screen point (40, 0)
    // shows picture point (3, 1).
    ASSERT_TRUE(wing.BitBlt(screen, 40, 0, 2, 2, dc, 3, 1)) << "a part, in picture coordinates";
    ASSERT_EQ(ScreenMismatches([](int x, int y) {
                if (x >= 2 && x < 7 && y >= 1 && y < 4) return Colour(Place(x - 2, y - 1));
                // The 5 x 3 picture is doubled to 10 x 6, so screen point (23, 5) shows picture
                // point (1, 2).
                if (x >= 20 && x < 30 && y < 6) return Colour(Place((x - 20) / 2, y / 2));
                if (x >= 40 && x < 42 && y < 2) return Colour(Place(x - 40 + 3, y + 1));
                return DWORD{0};
              }),
              "");
    // The context goes first, so the bitmap is no longer selected anywhere when it is deleted.
    DeleteDC(dc);
    DeleteObject(bitmap);
  }
}

TEST_F(WinGLibraryTest, TheColourTableCanBeChangedThroughTheContext) {
  HDC dc = wing.CreateDC();
  const Picture p = MakePicture(1, 1, true, [](int, int) { return BYTE{7}; });
  HBITMAP bitmap = SelectPicture(dc, p);
  // RGBQUAD stores blue first, while Pixel gives 0xRRGGBB, hence 0x0000FF below. The pixel keeps
  // its index 7; only the colour behind it changes.
  const RGBQUAD blue{255, 0, 0, 0};
  EXPECT_EQ(wing.SetColours(dc, 7, 1, &blue), 1u);
  wing.BitBlt(screen, 0, 0, 1, 1, dc, 0, 0);
  EXPECT_EQ(GetMemoryScreen().Pixel(0, 0), 0x0000FFu);
  DeleteDC(dc);
  DeleteObject(bitmap);
}

TEST_F(WinGLibraryTest, OnThePaletteDisplayPixelsAreEntriesOfTheDestinationsPalette) {
  SetDisplayDevice(DisplayDevice::kPalette256);
  PaletteRecord record(256);
  PALETTEENTRY* entries = record.Entries();
  GetSystemPaletteEntries(screen, 0, 256, entries);
  // The first and last ten entries stay as the system has them. Those between become 236 different
  // reds, so each index there can be told from its neighbours.
  for (int i = 10; i < 246; ++i) entries[i] = {BYTE(i), 0, 0, PC_RESERVED};
  HPALETTE palette = CreatePalette(&record.header);
  SelectPalette(screen, palette, FALSE);
  RealizePalette(screen);
  // One row of 256 points gives each index its own column, and index x is expected to arrive as
  // system index x.
  GetMemoryScreen().Reset(256, 1);
  HDC dc = wing.CreateDC();
  HBITMAP bitmap = SelectPicture(dc, MakePicture(256, 1, true, [](int x, int) { return static_cast<BYTE>(x); }));
  wing.BitBlt(screen, 0, 0, 256, 1, dc, 0, 0);
  for (int x = 0; x < 256; ++x) ASSERT_EQ(GetMemoryScreen().SystemIndex(x, 0), x) << "pixel " << x;
  // The stock palette goes back into the screen's context so that `palette` is not selected when
  // it is deleted.
  SelectPalette(screen, static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE)), FALSE);
  DeleteObject(palette);
  DeleteDC(dc);
  DeleteObject(bitmap);
}

TEST_F(WinGLibraryTest, ABitmapDeletedWhileSelectedLeavesTheContextNothingToBlit) {
  HDC dc = wing.CreateDC();
  HBITMAP bitmap = SelectPicture(dc, MakePicture(2, 2, true, Place));
  // Deleting succeeds although the bitmap is selected; the context stays valid, but a blit from it
  // returns false and draws nothing.
  EXPECT_TRUE(DeleteObject(bitmap));
  EXPECT_FALSE(wing.BitBlt(screen, 0, 0, 2, 2, dc, 0, 0));
  EXPECT_EQ(ScreenMismatches([](int, int) { return DWORD{0}; }), "");
  DeleteDC(dc);
}

TEST_F(WinGLibraryTest, EveryCallIsLoggedWithItsValues) {
  HDC dc = wing.CreateDC();
  HBITMAP bitmap = SelectPicture(dc, MakePicture(4, 4, true, Place));
  // Cleared after the setup, so that the log holds exactly the two blits that follow.
  ClearGdiCallLog();
  wing.BitBlt(screen, 1, 2, 3, 4, dc, 5, 6);
  wing.StretchBlt(screen, 1, 2, 3, 4, dc, 5, 6, 7, 8);
  const auto& log = GdiCallLog();
  ASSERT_EQ(log.size(), 2u);
  const std::string s = GdiHandleName(screen), d = GdiHandleName(dc);
  EXPECT_EQ(log[0].operation, "WinGBitBlt");
  EXPECT_EQ(log[0].arguments, s + ",1,2,3,4," + d + ",5,6");
  EXPECT_EQ(log[1].operation, "WinGStretchBlt");
  EXPECT_EQ(log[1].arguments, s + ",1,2,3,4," + d + ",5,6,7,8");
  DeleteDC(dc);
  DeleteObject(bitmap);
}

}  // namespace
