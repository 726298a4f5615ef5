// The framework's drawing objects and contexts over the drawing layer, and its exceptions.
#include <gtest/gtest.h>

#include <string>

#include "platform/framework/dc.h"
#include "platform/framework/exceptions.h"
#include "platform/framework/gdi_objects.h"
#include "platform/framework/wnd.h"
#include "platform/gdi/call_log.h"
#include "platform/gdi/dib.h"
#include "platform/gdi/display_caps.h"
#include "platform/gdi/memory_screen.h"
#include "platform/win/event_source.h"
#include "platform/win/message_queue.h"

namespace {

// LOGPALETTE declares room for a single entry, so the other three must follow it directly in
// memory to make up the count of 4 in the header.
struct Record {
  LOGPALETTE header{0x300, 4, {}};
  PALETTEENTRY more[3]{};
};

// A one-pixel picture of the colour 0x123456.
struct OnePixel {
  // Header and colour table lie together in the layout of a BITMAPINFO, which is what the cast in
  // DrawInto relies on; keep these two members first and in this order. With 8 bits per pixel and
  // a used-colour count of 0, the table has its full 256 entries.
  BITMAPINFOHEADER header{sizeof(BITMAPINFOHEADER), 1, 1, 1, 8, BI_RGB, 0, 0, 0, 0, 0};
  // RGBQUAD stores blue, green, red, so the bytes run backwards from 0x123456.
  RGBQUAD colours[256]{{0x56, 0x34, 0x12, 0}};
  // One pixel of index 0, with its row padded to the four bytes a DIB row needs.
  BYTE bits[4]{};
  // Returns what StretchDIBits returns, the number of source rows copied. That is 1 on success,
  // however large the target.
  int DrawInto(HDC dc, int x, int y, int w, int h) const {
    return StretchDIBits(dc, x, y, w, h, 0, 0, 1, 1, bits, reinterpret_cast<const BITMAPINFO*>(this),
                         DIB_RGB_COLORS, SRCCOPY);
  }
};

class DrawingObjectsTest : public ::testing::Test {
 protected:
  // The screen and the call log are shared by the whole process, so each test starts with a black
  // 64 x 48 screen and an empty log.
  DrawingObjectsTest() {
    GetMemoryScreen().Reset(64, 48);
    ClearGdiCallLog();
  }
};

TEST_F(DrawingObjectsTest, APaletteObjectHoldsOnePaletteAndDeletesItWithItself) {
  HPALETTE handle = nullptr;
  {
    CPalette palette;
    EXPECT_FALSE(palette.Attach(nullptr)) << "a null handle is ignored";
    Record record;
    ASSERT_TRUE(palette.CreatePalette(&record.header));
    // Kept outside the block so that the handle can be tried after the object has gone.
    handle = palette;
    EXPECT_EQ(palette.GetSafeHandle(), handle);
    EXPECT_FALSE(palette.CreatePalette(&record.header)) << "one palette at a time";
    // With no buffer the call answers the number of entries in the palette.
    EXPECT_EQ(palette.GetPaletteEntries(0, 0, nullptr), 4u);
    EXPECT_EQ(CPalette::FromHandle(handle), &palette);
  }
  EXPECT_EQ(GetPaletteEntries(handle, 0, 0, nullptr), 0u) << "deleted with its object";

  CPalette kept;
  Record record;
  kept.CreatePalette(&record.header);
  // Detach hands ownership to the caller, who now has to delete the palette.
  HGDIOBJ detached = kept.Detach();
  EXPECT_FALSE(kept.DeleteObject()) << "nothing held any more";
  EXPECT_TRUE(DeleteObject(detached)) << "a detached palette lives on";
}

TEST_F(DrawingObjectsTest, SelectingAPaletteAnswersTheObjectOfThePreviousOne) {
  CDC dc;
  ASSERT_TRUE(dc.CreateDC("DISPLAY", nullptr, nullptr, nullptr));
  Record record;
  CPalette first, second;
  first.CreatePalette(&record.header);
  second.CreatePalette(&record.header);
  // A new context has the default palette selected, so the first selection answers an object for
  // that stock handle.
  CPalette* stock = dc.SelectPalette(&first, FALSE);
  ASSERT_NE(stock, nullptr);
  EXPECT_EQ(stock->GetSafeHandle(), GetStockObject(DEFAULT_PALETTE));
  EXPECT_EQ(CPalette::FromHandle(static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE))), stock)
      << "the stand-in for a palette nobody holds stays the same";
  EXPECT_EQ(dc.SelectPalette(&second, TRUE), &first);
  EXPECT_EQ(dc.RealizePalette(), 0u) << "nothing to realise on the true-colour display";
  // Puts the stock palette back before the locals are destroyed. The palettes go before the
  // context, being declared after it, and must not be deleted while selected in it.
  EXPECT_EQ(dc.SelectPalette(stock, FALSE), &second);
}

TEST_F(DrawingObjectsTest, AContextObjectDeletesTheContextItMade) {
  HDC handle = nullptr;
  {
    CDC dc;
    ASSERT_TRUE(dc.CreateIC("DISPLAY", nullptr, nullptr, nullptr));
    handle = dc;
    EXPECT_FALSE(dc.IsPrinting());
    EXPECT_EQ(GetDeviceCaps(handle, BITSPIXEL), 32);
    EXPECT_FALSE(dc.CreateDC("DISPLAY", nullptr, nullptr, nullptr)) << "one context at a time";
  }
  // A context that no longer exists answers 0 for its capabilities, where the live one gave 32.
  EXPECT_EQ(GetDeviceCaps(handle, BITSPIXEL), 0) << "deleted with its object";
  CDC none;
  EXPECT_FALSE(none.CreateIC("PRINTER", nullptr, nullptr, nullptr));
}

class CPaintedWnd : public CWnd {
 public:
  // Starts at -1 to tell a window that was never painted from a drawing call that answered 0.
  int drawn = -1;
  BOOL Create(int x, int y) { return CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP | WS_VISIBLE, x, y, 8, 8, nullptr, nullptr); }

 protected:
  void OnPaint() {
    // Begins the paint in its constructor and ends it in its destructor, so the drawing has to
    // happen while dc is in scope.
    CPaintDC dc(this);
    drawn = OnePixel().DrawInto(dc, 0, 0, 8, 8);
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CPaintedWnd, CWnd)
  ON_WM_PAINT()
END_MESSAGE_MAP()

TEST_F(DrawingObjectsTest, ClientAndPaintContextsDrawIntoTheirWindowAndGoBack) {
  ScriptedEvents events;
  CPaintedWnd window;
  ASSERT_TRUE(window.Create(20, 10));
  // Has the window painted at once, with no message loop running.
  window.UpdateWindow();
  EXPECT_EQ(window.drawn, 1) << "the paint bracket hands out the window's context";
  // The window covers x 20 to 27 and y 10 to 17, so this is its last pixel and (28, 17) lies just
  // outside.
  EXPECT_EQ(GetMemoryScreen().Pixel(27, 17), 0x123456u);
  EXPECT_EQ(GetMemoryScreen().Pixel(28, 17), 0u);

  // Wipes the painted pixels so that the checks below can only see what CClientDC draws.
  GetMemoryScreen().Reset(64, 48);
  {
    CClientDC dc(&window);
    // Client position (7, 7) is screen position (27, 17). Of the 4 x 4 square only that one pixel
    // is inside the window.
    EXPECT_EQ(OnePixel().DrawInto(dc, 7, 7, 4, 4), 1);
  }
  EXPECT_EQ(GetMemoryScreen().Pixel(27, 17), 0x123456u);
  EXPECT_EQ(GetMemoryScreen().Pixel(28, 18), 0u) << "clipped to the client area";
  // Counted after the block has closed, because the context is given back by the destructor of dc.
  EXPECT_EQ(GdiCalls("GetDC").size(), GdiCalls("ReleaseDC").size()) << "every context given back";

  {
    CClientDC desktop(CWnd::GetDesktopWindow());
    EXPECT_EQ(OnePixel().DrawInto(desktop, 63, 47, 1, 1), 1);
  }
  EXPECT_EQ(GetMemoryScreen().Pixel(63, 47), 0x123456u) << "the desktop's context is the screen's";

  CWnd stale;
  // Borrows the handle by hand, so stale still carries it after the real window is destroyed.
  stale.m_hWnd = window.GetSafeHwnd();
  window.DestroyWindow();
  bool refused = false;
  try {
    CClientDC gone(&stale);
  } catch (CResourceException* e) {
    refused = true;
    e->Delete();
  }
  // Cleared before stale is destroyed, so that its destructor does not act on a dead handle.
  stale.m_hWnd = nullptr;
  EXPECT_TRUE(refused) << "no context for a window that is gone";
}

TEST(FrameworkExceptions, AreCaughtAsPointersAndEndedWithDelete) {
  // Passes the exception pointer out of the catch block, which leaves the caller to end it with
  // Delete.
  auto caught = [](void (*raise)()) -> CException* {
    try {
      raise();
    } catch (CException* e) {
      return e;
    }
    return nullptr;
  };
  CException* memory = caught([] { AfxThrowMemoryException(); });
  ASSERT_NE(memory, nullptr);
  EXPECT_STREQ(memory->GetRuntimeClassName(), "CMemoryException");
  memory->Delete();
  // The same address comes back after Delete, so Delete must leave this object usable. That lets
  // it be thrown when no memory can be had.
  EXPECT_EQ(caught([] { AfxThrowMemoryException(); }), memory) << "made once, in advance, never deleted";

  CException* resource = caught([] { AfxThrowResourceException(); });
  ASSERT_NE(resource, nullptr);
  EXPECT_STREQ(resource->GetRuntimeClassName(), "CResourceException");
  resource->Delete();

  try {
    // The cause, the system's error number and the file name each arrive in their own member.
    AfxThrowFileException(CFileException::badSeek, 22, "a.bmp");
  } catch (CFileException* e) {
    EXPECT_EQ(e->m_cause, CFileException::badSeek);
    EXPECT_EQ(e->m_lOsError, 22);
    EXPECT_EQ(e->m_strFileName, "a.bmp");
    e->Delete();
  }
}

}  // namespace
