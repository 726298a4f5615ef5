/*
 * Builds and takes down a display manager on the in-memory display, and copies surfaces out so
 * that tests can compare their bytes. The constructor installs the display and the resource module
 * but does not initialise the manager: a test calls InitShowDisplay for that, and does so before
 * Blank, which takes its DirectDraw object from the manager.
 */
#include "display_fixture.h"

#include "tests/support/picture_files.h"

// The address of a static makes a handle that is not null and stays the same for the whole run; no
// window stands behind it.
HWND TestWindow() {
  static int window;
  return reinterpret_cast<HWND>(&window);
}

MemoryDirectDrawOptions PitchedDisplay() {
  MemoryDirectDrawOptions options;
  options.pitchExtra = 12;
  return options;
}

DisplayTest::DisplayTest(MemoryDirectDrawOptions options) : display(InstallMemoryDirectDraw(options)) {
  SetProgramModule(&resources);
}

DisplayTest::~DisplayTest() {
  // Released here, while the resource module is still set; the members themselves are destroyed
  // only after this body.
  manager.ReleaseAll(TRUE);
  SetProgramModule(nullptr);
}

void DisplayTest::InitShowDisplay() { ASSERT_TRUE(manager.Init(TestWindow(), 640, 480, 8, kShowLevel)); }

std::unique_ptr<CDirBitmap> DisplayTest::Blank(int width, int height, BYTE fill) {
  auto surface = std::make_unique<CDirBitmap>();
  EXPECT_TRUE(surface->CreateBlank(manager.GetDirectDraw(), width, height, 0, -1));
  EXPECT_EQ(surface->Fill(fill), DD_OK);
  return surface;
}

void DisplayTest::AddBitmap(const char* name, int width, int height, const std::vector<BYTE>& rows) {
  resources.Add(RT_BITMAP, name, MakePackedDib(width, height, rows));
}

std::vector<BYTE> PixelsOf(CDirSurface& surface) {
  std::vector<BYTE> pixels;
  const BYTE* memory = surface.Lock();
  if (memory == nullptr) return pixels;
  for (int row = 0; row < surface.GetHeight(); ++row) {
    const BYTE* line = memory + surface.GetRowOffset(row);
    pixels.insert(pixels.end(), line, line + surface.GetWidth());
  }
  surface.Unlock();
  return pixels;
}

// A surface that cannot be locked counts as touched. One whose pitch equals its width passes, as
// it has no gap to look at.
bool GapsUntouched(CDirSurface& surface) {
  const BYTE* memory = surface.Lock();
  if (memory == nullptr) return false;
  bool untouched = true;
  for (int row = 0; row < surface.GetHeight(); ++row) {
    for (int x = surface.GetWidth(); x < surface.GetPitch(); ++x) {
      untouched = untouched && memory[surface.GetRowOffset(row) + x] == MemoryDirectDrawOptions{}.gapByte;
    }
  }
  surface.Unlock();
  return untouched;
}
