// Drawing surfaces into a device context, through WinG's shared context and through
// StretchDIBits, on both kinds of display: the pixels on the memory screen and the calls made.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/gdi/call_log.h"
#include "platform/gdi/memory_screen.h"
#include "tests/support/dib_setups.h"
#include "wingdib/dibg.h"
#include "wingdib/palette_realisation.h"
#include "wingdib/palid.h"
#include "wingdib/wingload.h"

namespace {

// The test colour of entry i as the screen shows it, 0x00RRGGBB.
DWORD ScreenColour(int i) { return DWORD(i) << 16 | DWORD(255 - i) << 8 | DWORD(i / 2); }

// Splits the logged arguments at their commas, so that a test can check one argument by its
// position, counted from 0 with the device context first. Empty arguments give an empty list, so
// callers check that the call was made before they index.
std::vector<std::string> Fields(const GdiCall& call) {
  std::vector<std::string> fields;
  std::stringstream in(call.arguments);
  for (std::string field; std::getline(in, field, ',');) fields.push_back(field);
  return fields;
}

class DibDrawTest : public DibSetupTest {
 protected:
  DibDrawTest() {
    // An identity palette, so that on the palette display index i shows as system entry i.
    palette_.BuildFromRGBQuads(TestQuads().data(), TRUE);
    // Realising works on the palette selected at that moment, so the selection has to come first.
    screen_.SelectPalette(&palette_, FALSE);
    screen_.RealizePalette();
  }

  // Pixel (x, y) holds 10 + (x + 3 y) % 200, an entry the identity palette keeps as given.
  static BYTE Pattern(int x, int y) { return static_cast<BYTE>(10 + (x + 3 * y) % 200); }
  // Indices start at 10, so no pixel of the pattern is shown as black and untouched screen can be
  // told from drawn screen. Neighbours differ by 1 across and by 3 down, so a picture that lands
  // one pixel off is noticed: (15, 7) holds 10 + 15 + 21 = 46.
  void MakePattern(CDibG& dib, int width, int height) {
    dib.Create(width, height, &palette_);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) dib.SetPixel(x, y, Pattern(x, y));
  }

  // Every pixel of the area at (left, top) shows the source pixel that `from` gives for its
  // offset, and the pixels just outside it are still black.
  void ExpectShown(int left, int top, int width, int height, const std::function<POINT(int, int)>& from) {
    const MemoryScreen& screen = GetMemoryScreen();
    int wrong = 0;
    for (int j = 0; j < height; ++j)
      for (int i = 0; i < width; ++i) {
        const POINT p = from(i, j);
        const BYTE index = Pattern(p.x, p.y);
        // On the 256-colour display the stored index must match as well as the colour, since two
        // entries could show the same colour. Other displays are judged by colour alone.
        const bool paletteIndex =
            GetParam().device != DisplayDevice::kPalette256 || screen.SystemIndex(left + i, top + j) == index;
        // The count goes up for wrong pixels only, and the first three are described, so a picture
        // that is wrong throughout does not flood the output.
        if ((screen.Pixel(left + i, top + j) != ScreenColour(index) || !paletteIndex) && ++wrong <= 3)
          ADD_FAILURE() << "screen (" << left + i << ", " << top + j << ") shows " << std::hex
                        << screen.Pixel(left + i, top + j) << ", not source (" << std::dec << p.x << ", " << p.y << ")";
      }
    EXPECT_EQ(wrong, 0);
    // Two samples stand for the surroundings: left of the top row and right of the bottom row. For
    // an area at the origin the first is at x = -1, so the check relies on the memory screen
    // answering 0 outside its bounds.
    EXPECT_EQ(screen.Pixel(left - 1, top), 0u);
    EXPECT_EQ(screen.Pixel(left + width, top + height - 1), 0u);
  }

  // The call log writes handles as names, so expected arguments are put together from the same
  // names.
  std::string WinGDC() const { return GdiHandleName(DisplayFormatState.wingDC); }
  std::string Screen() const { return GdiHandleName(screen_.GetSafeHdc()); }

  // Declared before the context that has it selected, and so destroyed after it.
  CPalId palette_;
  // A null window gives the context of the whole screen.
  CClientDC screen_{nullptr};
};
FLARNEX_DIB_SETUPS(DibDrawTest, AllSetups);

// A form of drawing the 16 x 8 pattern, where it lands, and which source pixel each pixel shows.
struct DrawForm {
  const char* name;
  std::function<void(CDibG&, CDC&)> draw;
  // Right and bottom lie just outside the area, so 10, 20, 26, 28 is 16 wide and 8 high.
  RECT area;
  // Takes an offset inside the area, not a screen position.
  std::function<POINT(int, int)> from;
};

// Each form runs on every display setup, with WinG and without, and must give the same picture. In
// the stretch from 8 x 3 to 24 x 6 each source pixel covers 3 columns and 2 rows, so the last
// offset (23, 5) shows source pixel (4 + 7, 5 + 2), which is (11, 7) and in the picture's bottom
// row.
TEST_P(DibDrawTest, EveryFormShowsThePicturesPixelsWhereItSays) {
  const auto same = [](int i, int j) { return POINT{i, j}; };
  const DrawForm forms[] = {
      {"at a point",
       [](CDibG& d, CDC& dc) {
         d.Draw(&dc, POINT{10, 20});
       },
       {10, 20, 26, 28},
       same},
      {"at the origin", [](CDibG& d, CDC& dc) { d.Draw(&dc, 0, 0); }, {0, 0, 16, 8}, same},
      {"into a rectangle twice the size",
       [](CDibG& d, CDC& dc) {
         const RECT dest{100, 50, 132, 66};
         d.Draw(&dc, &dest);
       },
       {100, 50, 132, 66},
       [](int i, int j) {
         return POINT{i / 2, j / 2};
       }},
      {"a part of it",
       [](CDibG& d, CDC& dc) {
         const RECT dest{40, 40, 44, 43}, source{5, 2, 9, 5};
         d.Draw(&dc, &dest, &source);
       },
       {40, 40, 44, 43},
       [](int i, int j) {
         return POINT{5 + i, 2 + j};
       }},
      {"printing a part",
       [](CDibG& d, CDC& dc) {
         dc.m_bPrinting = TRUE;
         d.Draw(&dc, 60, 60, 4, 3, 5, 2, 4, 3);
         // The context is shared by all forms, so the flag must not reach the next one.
         dc.m_bPrinting = FALSE;
       },
       {60, 60, 64, 63},
       [](int i, int j) {
         return POINT{5 + i, 2 + j};
       }},
      {"through the shared headers",
       [](CDibG& d, CDC& dc) {
         const RECT dest{200, 10, 216, 18};
         d.DrawShared(&dc, &dest);
       },
       {200, 10, 216, 18},
       same},
      {"blit to the context",
       [](CDibG& d, CDC& dc) {
         // Drawing by Draw selects the surface itself, but here the transfer is called directly,
         // so the selection is made first. Without WinG it selects nothing and the transfer still
         // has to show the picture.
         d.SelectIntoWinGDC();
         d.BlitToDC(&dc, POINT{300, 300}, POINT{3, 1}, SIZE{5, 6});
       },
       {300, 300, 305, 306},
       [](int i, int j) {
         return POINT{3 + i, 1 + j};
       }},
      {"stretch to the context",
       [](CDibG& d, CDC& dc) {
         d.SelectIntoWinGDC();
         d.StretchToDC(&dc, POINT{400, 400}, SIZE{24, 6}, POINT{4, 5}, SIZE{8, 3});
       },
       {400, 400, 424, 406},
       [](int i, int j) {
         return POINT{4 + i / 3, 5 + j / 2};
       }},
  };
  for (const DrawForm& form : forms) {
    SCOPED_TRACE(form.name);
    // Back to black, so that the check around the area does not meet the picture of the form
    // before.
    GetMemoryScreen().Reset(640, 480);
    CDibG dib;
    MakePattern(dib, 16, 8);
    form.draw(dib, screen_);
    ExpectShown(form.area.left, form.area.top, form.area.right - form.area.left, form.area.bottom - form.area.top,
                form.from);
  }
}

// The second draw has the picture's own size but is moved by 10, and that alone turns the blit
// into a stretch. The third takes only the top 100 rows, yet source and destination are the same
// rectangle, so it is a blit again.
TEST_P(DibDrawTest, TheWholePictureGoesUnscaledOnlyWhenNothingMoves) {
  CDibG dib;
  dib.Create(640, 480, &palette_);
  // Cleared after Create, so that the calls made while creating the surface are not counted.
  ClearGdiCallLog();
  dib.Draw(&screen_, 0, 0);
  dib.Draw(&screen_, 10, 10);
  const RECT top{0, 0, 640, 100};
  dib.Draw(&screen_, &top, &top);
  if (!DisplayFormatState.wingInUse) {
    const std::vector<GdiCall> calls = GdiCalls("StretchDIBits");
    ASSERT_EQ(calls.size(), 3u);
    // The log leaves out the pointers to bits and header, so field 6 is the source row, 9 the
    // colour use and 10 the raster operation.
    EXPECT_EQ(Fields(calls[0])[6], "0");
    EXPECT_EQ(Fields(calls[2])[6], "380");  // the top 100 rows, counted from the bottom
    EXPECT_EQ(Fields(calls[2])[9], std::to_string(DisplayFormatState.colourUse));
    EXPECT_EQ(Fields(calls[2])[10], "CC0020");
    EXPECT_TRUE(GdiCalls("WinGBitBlt").empty());
    return;
  }
  EXPECT_TRUE(GdiCalls("StretchDIBits").empty());
  // Calls are listed by function, so the second blit is the third draw.
  const std::vector<GdiCall> blits = GdiCalls("WinGBitBlt");
  const std::vector<GdiCall> stretches = GdiCalls("WinGStretchBlt");
  ASSERT_EQ(blits.size(), 2u);
  ASSERT_EQ(stretches.size(), 1u);
  EXPECT_EQ(blits[0].arguments, Screen() + ",0,0,640,480," + WinGDC() + ",0,0");
  EXPECT_EQ(stretches[0].arguments, Screen() + ",10,10,640,480," + WinGDC() + ",0,0,640,480");
  EXPECT_EQ(blits[1].arguments, Screen() + ",0,0,640,100," + WinGDC() + ",0,0");
}

TEST_P(DibDrawTest, PrintingWithWinGGoesThroughTheSharedHeaders) {
  if (!DisplayFormatState.wingInUse) return;  // without WinG every transfer is a StretchDIBits anyway
  CDibG dib;
  dib.Create(64, 48, &palette_);
  screen_.m_bPrinting = TRUE;
  ClearGdiCallLog();
  dib.Draw(&screen_, 0, 0, 64, 10, 0, 0, 64, 10);
  EXPECT_TRUE(GdiCalls("WinGBitBlt").empty());
  const std::vector<GdiCall> calls = GdiCalls("StretchDIBits");
  ASSERT_EQ(calls.size(), 1u);
  // Top-down memory is read through the bottom-up headers upside down.
  EXPECT_EQ(Fields(calls[0])[8], GetParam().topDown ? "-10" : "10");
  // Bottom-up, the top 10 of 48 rows begin 48 - 10 = 38 rows from the bottom. In top-down memory
  // they come first, so the span starts at its far edge, 10, and the height of -10 runs back to 0.
  EXPECT_EQ(Fields(calls[0])[6], GetParam().topDown ? "10" : "38");
  // The shared headers take on the size of the surface being drawn, and the height stays positive
  // even when the surface is top-down.
  EXPECT_EQ(DisplayFormatState.SharedRGBInfo.header.biHeight, 48);
  EXPECT_EQ(DisplayFormatState.SharedIndexInfo.header.biWidth, 64);
  screen_.m_bPrinting = FALSE;
}

TEST_P(DibDrawTest, OneSurfaceAtATimeIsSelectedAndADestroyedOneGivesTheDefaultBack) {
  CDibG a, b;
  a.Create(8, 8, &palette_);
  b.Create(8, 8, &palette_);
  ClearGdiCallLog();
  a.Draw(&screen_, 0, 0);
  b.Draw(&screen_, 0, 0);
  a.Draw(&screen_, 0, 0);
  a.Draw(&screen_, 0, 0);
  if (!DisplayFormatState.wingInUse) {
    EXPECT_EQ(a.SelectIntoWinGDC(), nullptr);
    EXPECT_FALSE(a.IsSelected());
    EXPECT_TRUE(GdiCalls("SelectObject").empty());
    return;
  }
  // The draws go a, b, a, a, and the last one finds its surface already selected, so four draws
  // make three selections.
  EXPECT_EQ(GdiCalls("SelectObject").size(), 3u);
  EXPECT_TRUE(a.IsSelected());
  EXPECT_FALSE(b.IsSelected());
  EXPECT_EQ(DisplayFormatState.selectedSurface, &a);
  ASSERT_NE(DisplayFormatState.defaultBitmap, nullptr);
  // The name is taken now, to compare with the selection made when the surface is destroyed.
  const std::string defaultBitmap = GdiHandleName(DisplayFormatState.defaultBitmap);

  ClearGdiCallLog();
  b.Destroy();  // not selected: the selection stays
  EXPECT_TRUE(GdiCalls("SelectObject").empty());
  // A bitmap cannot be deleted while a context holds it, so the default bitmap has to be selected
  // back in first.
  a.Destroy();
  const std::vector<GdiCall> selections = GdiCalls("SelectObject");
  ASSERT_EQ(selections.size(), 1u);
  EXPECT_EQ(selections[0].arguments, WinGDC() + "," + defaultBitmap);
  EXPECT_EQ(DisplayFormatState.selectedSurface, nullptr);
  EXPECT_FALSE(a.IsSelected());
}

// Each entry takes four bytes, so entry 5 starts at byte 20, with blue first and red third. The
// index table maps every checked index to itself, here 77 to 77, while the colours come from the
// palette. The palette is selected into a context only when WinG is in use.
TEST_P(DibDrawTest, ThePaletteAppliedLastFillsTheSharedTables) {
  std::vector<BYTE> quads = TestQuads();
  quads[20] = 30;  // entry 5: blue 30, green 20, red 10
  quads[21] = 20;
  quads[22] = 10;
  CPalId palette;
  palette.BuildFromRGBQuads(quads.data(), FALSE);
  ClearGdiCallLog();
  ApplyPaletteToShared(&palette);
  const RGBQUAD entry = DisplayFormatState.SharedRGBInfo.colours[5];
  EXPECT_EQ((std::vector<int>{entry.rgbBlue, entry.rgbGreen, entry.rgbRed, entry.rgbReserved}),
            (std::vector<int>{30, 20, 10, 0}));
  EXPECT_EQ(DisplayFormatState.SharedIndexInfo.indices[77], 77);
  const std::vector<GdiCall> selections = GdiCalls("SelectPalette");
  ASSERT_EQ(selections.size(), DisplayFormatState.wingInUse ? 1u : 0u);
  if (DisplayFormatState.wingInUse) {
    EXPECT_EQ(selections[0].arguments, WinGDC() + "," + GdiHandleName(palette.GetSafeHandle()) + ",0");
  }
}

TEST_P(DibDrawTest, CreateRealisesThePaletteOnTheDesktopAndInWinGAndGivesTheDesktopItsOwnBack) {
  // The fixture's own screen context was taken before this, so the one GetDC in the log belongs to
  // Create.
  ClearGdiCallLog();
  CDibG dib;
  dib.Create(8, 8, &palette_);
  const std::string palette = GdiHandleName(palette_.GetSafeHandle());
  std::vector<std::string> selections;
  // Keeps context and palette of each call in the order made, which is what the four checks below
  // depend on.
  for (const GdiCall& call : GdiCalls("SelectPalette")) selections.push_back(Fields(call)[0] + " " + Fields(call)[1]);
  if (!DisplayFormatState.wingInUse) {
    EXPECT_TRUE(selections.empty());
    return;
  }
  const std::vector<GdiCall> desktop = GdiCalls("GetDC");
  ASSERT_EQ(desktop.size(), 1u);
  const std::string desktopDC = desktop[0].result;
  // Realised in the desktop's context and in WinG's, applied to WinG's again by SetPalette, and
  // the desktop's own palette put back at the end.
  ASSERT_EQ(selections.size(), 4u);
  EXPECT_EQ(selections[0], desktopDC + " " + palette);
  EXPECT_EQ(selections[1], WinGDC() + " " + palette);
  EXPECT_EQ(selections[2], WinGDC() + " " + palette);
  // Only the context is compared, because the test does not know the name of the palette the
  // desktop had before.
  EXPECT_EQ(selections[3].substr(0, desktopDC.size()), desktopDC);
  // The context taken from the desktop is given back once, to match the single GetDC.
  EXPECT_EQ(GdiCalls("ReleaseDC").size(), 1u);
}

}  // namespace
