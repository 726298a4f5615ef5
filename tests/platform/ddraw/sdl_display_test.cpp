// The SDL display on SDL's "dummy" video driver: a real SDL window and renderer,
// read back after each present.
#include <gtest/gtest.h>

#include <SDL.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/ddraw/ddraw.h"
#include "platform/ddraw/frame_pace.h"
#include "platform/ddraw/sdl/hardware_renderer.h"
#include "platform/ddraw/sdl/sdl_ddraw.h"
#include "platform/win/event_source.h"
#include "platform/win/sdl_window.h"
#include "platform/win/window.h"
#include "tests/platform/ddraw/display_requests.h"

namespace {

// Gives each test a real SDL window, reached through its HWND, and a DirectDraw object on it. Open
// makes them and Close ends them; both can run more than once in a test, so a derived class may
// open windows of its own.
class SdlDisplayTest : public ::testing::Test {
 protected:
  void SetUp() override { Open(320, 240); }
  void Open(int width, int height) {
    // Comes before anything here that may start SDL's video, because SDL reads the variable at
    // that moment.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    UseSdlEventSource();
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.lpszClassName = "SdlDisplayTest";
    RegisterClassA(&windowClass);
    hwnd_ = CreateWindowExA(0, "SdlDisplayTest", "display", WS_POPUP, 0, 0, width, height, nullptr,
                            nullptr, nullptr, nullptr);
    ASSERT_NE(hwnd_, nullptr);
    window_ = SdlWindowFromHwnd(hwnd_);
    ASSERT_NE(window_, nullptr);
    // Has to precede DirectDrawCreate, which makes its object on the display installed at that
    // time.
    InstallSdlDirectDraw();
    ASSERT_EQ(DirectDrawCreate(nullptr, &dd_, nullptr), DD_OK);
  }
  void TearDown() override {
    Close();
    // The choice lives in the process's environment and would otherwise carry over into the next
    // test.
    unsetenv("FLARNEX_PRESENT");
  }
  // The display goes first, while the window it draws on still exists, and the event source last.
  // The pointers are nulled, so a second call, as from TearDown after a test has closed already,
  // releases nothing twice.
  void Close() {
    if (dd_ != nullptr) dd_->Release();
    dd_ = nullptr;
    if (hwnd_ != nullptr) DestroyWindow(hwnd_);
    hwnd_ = nullptr;
    SetEventSource(nullptr);
  }

  // The window's pixels as last presented, 0x..RRGGBB, with its size. On SDL's dummy driver both
  // ways of presenting end in the window's own pixels (its software renderer draws there too).
  std::vector<std::uint32_t> Screen(int& width, int& height) {
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    EXPECT_NE(surface, nullptr) << SDL_GetError();
    // On failure the result is empty and width and height keep their former values.
    if (surface == nullptr) return {};
    EXPECT_EQ(surface->format->BytesPerPixel, 4);
    width = surface->w;
    height = surface->h;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
    // Copied row by row because the surface's pitch may be larger than the width times four bytes.
    for (int y = 0; y < height; ++y) {
      std::memcpy(pixels.data() + static_cast<std::size_t>(y) * width,
                  static_cast<const BYTE*>(surface->pixels) + static_cast<std::size_t>(y) * surface->pitch,
                  static_cast<std::size_t>(width) * 4);
    }
    return pixels;
  }

  HWND hwnd_ = nullptr;
  SDL_Window* window_ = nullptr;
  LPDIRECTDRAW dd_ = nullptr;
};

TEST_F(SdlDisplayTest, TakesTheWindowFullScreenAndGivesItBack) {
  // With the renderer's texture; the window's own pixels need nothing made.
  setenv("FLARNEX_PRESENT", "texture", 1);
  ASSERT_EQ(dd_->SetCooperativeLevel(hwnd_, DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN), DD_OK);
  EXPECT_NE(SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP, 0u);
  LPDIRECTDRAW second = nullptr;
  ASSERT_EQ(DirectDrawCreate(nullptr, &second, nullptr), DD_OK);
  EXPECT_EQ(second->SetCooperativeLevel(hwnd_, DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN),
            DDERR_EXCLUSIVEMODEALREADYSET);
  // The window is unknown, yet the answer is still that exclusive mode is taken: that check comes
  // before the one of the window. With no holder the same handle gives DDERR_INVALIDPARAMS, as the
  // next test shows.
  EXPECT_EQ(second->SetCooperativeLevel(reinterpret_cast<HWND>(0x7777), DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN),
            DDERR_EXCLUSIVEMODEALREADYSET);
  second->Release();

  ASSERT_EQ(dd_->SetDisplayMode(640, 480, 8), DD_OK);
  EXPECT_NE(SDL_GetRenderer(window_), nullptr);
  dd_->Release();
  // Released by hand, so that the window can be looked at afterwards; null keeps Close from
  // releasing it again.
  dd_ = nullptr;
  // The SDL flag is made of more than one bit, so zero means that none of them is left.
  EXPECT_EQ(SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP, 0u);
  EXPECT_EQ(SDL_GetRenderer(window_), nullptr);
}

TEST_F(SdlDisplayTest, OffersTheShowsModesAndTheDesktops) {
  const std::vector<OfferedMode> modes = EnumeratedModes(dd_);
  SDL_DisplayMode desktop{};
  ASSERT_EQ(SDL_GetDesktopDisplayMode(0, &desktop), 0);
  // The desktop's size is read at run time and wanted at 32 bits. Further modes and their order
  // are left open, as each wanted one is only searched for.
  for (const auto& wanted : {OfferedMode{320, 200, 8}, {640, 480, 8},
                             {640, 480, 16}, {640, 480, 32},
                             {static_cast<DWORD>(desktop.w), static_cast<DWORD>(desktop.h), 32}}) {
    ASSERT_NE(std::find(modes.begin(), modes.end(), wanted), modes.end())
        << std::get<0>(wanted) << "x" << std::get<1>(wanted) << "x" << std::get<2>(wanted);
  }
  EXPECT_EQ(dd_->SetCooperativeLevel(reinterpret_cast<HWND>(0x7777), DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN),
            DDERR_INVALIDPARAMS) << "a window the display does not know";
}

TEST_F(SdlDisplayTest, FlipShowsTheFrameThroughThePaletteBetweenBlackBars) {
  ASSERT_EQ(dd_->SetCooperativeLevel(hwnd_, DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN), DD_OK);
  ASSERT_EQ(dd_->SetDisplayMode(320, 200, 8), DD_OK);
  LPDIRECTDRAWSURFACE front = MakePrimary(dd_);
  DDSCAPS caps{DDSCAPS_BACKBUFFER};
  LPDIRECTDRAWSURFACE back = nullptr;
  ASSERT_EQ(front->GetAttachedSurface(&caps, &back), DD_OK);
  PALETTEENTRY entries[256] = {};
  entries[1] = {255, 0, 0, 0};
  entries[2] = {0, 255, 0, 0};
  LPDIRECTDRAWPALETTE palette = nullptr;
  ASSERT_EQ(dd_->CreatePalette(DDPCAPS_8BIT, entries, &palette, nullptr), DD_OK);
  ASSERT_EQ(front->SetPalette(palette), DD_OK);

  // Left half index 1, right half index 2.
  DDSURFACEDESC desc{};
  desc.dwSize = DDSURFACEDESC_SIZE;
  ASSERT_EQ(back->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr), DD_OK);
  for (DWORD y = 0; y < 200; ++y) {
    for (DWORD x = 0; x < 320; ++x) {
      // Rows are lPitch bytes apart, which need not be the 320 of the width.
      static_cast<BYTE*>(desc.lpSurface)[y * desc.lPitch + x] = x < 160 ? 1 : 2;
    }
  }
  ASSERT_EQ(back->Unlock(nullptr), DD_OK);
  ASSERT_EQ(front->Flip(nullptr, DDFLIP_WAIT), DD_OK);

  // The 320 x 240 window holds the 320 x 200 picture with 20 black rows above and below.
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> screen = Screen(width, height);
  ASSERT_EQ(width, 320);
  ASSERT_EQ(height, 240);
  // Drops the top byte, which carries no colour.
  auto at = [&](int x, int y) { return screen[static_cast<std::size_t>(y) * width + x] & 0xFFFFFFu; };
  // The points sit on both sides of each edge: (240 - 200) / 2 = 20, so row 19 is bar and row 20
  // picture, row 219 picture and row 220 bar. At scale 1 column 159 is the last of index 1 and
  // column 160 the first of index 2.
  EXPECT_EQ(at(0, 0), 0x000000u);
  EXPECT_EQ(at(0, 19), 0x000000u);
  EXPECT_EQ(at(0, 20), 0xFF0000u);
  EXPECT_EQ(at(159, 120), 0xFF0000u);
  EXPECT_EQ(at(160, 120), 0x00FF00u);
  EXPECT_EQ(at(319, 219), 0x00FF00u);
  EXPECT_EQ(at(319, 220), 0x000000u);

  // A palette change shows without a flip, once a refresh has passed since the last present.
  SDL_Delay(60);
  const PALETTEENTRY blue{0, 0, 255, 0};
  ASSERT_EQ(palette->SetEntries(0, 1, 1, &blue), DD_OK);
  screen = Screen(width, height);
  EXPECT_EQ(at(10, 100), 0x0000FFu);
  // Index 2 was not changed, so its half stays green.
  EXPECT_EQ(at(300, 100), 0x00FF00u);

  // A change that follows within the same refresh shows by the next vertical blank at the latest.
  const PALETTEENTRY white{255, 255, 255, 0};
  ASSERT_EQ(palette->SetEntries(0, 2, 1, &white), DD_OK);
  ASSERT_EQ(dd_->WaitForVerticalBlank(DDWAITVB_BLOCKBEGIN, nullptr), DD_OK);
  screen = Screen(width, height);
  EXPECT_EQ(at(300, 100), 0xFFFFFFu);
}

// The classic pace reaches the flips: each returns no sooner than the frame's refreshes after the
// one before. (How long they take beyond that is the machine's business, not asked here.)
TEST_F(SdlDisplayTest, FlipsKeepTheClassicPacesBeat) {
  SetFramePace(FramePace::kClassic);
  ASSERT_EQ(dd_->SetCooperativeLevel(hwnd_, DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN), DD_OK);
  ASSERT_EQ(dd_->SetDisplayMode(320, 200, 8), DD_OK);
  LPDIRECTDRAWSURFACE front = MakePrimary(dd_);
  SDL_DisplayMode mode{};
  ASSERT_EQ(SDL_GetCurrentDisplayMode(0, &mode), 0);
  // A driver may report a refresh rate of 0 for unknown; the beat is then worked out from the
  // assumed rate.
  const int rate = mode.refresh_rate > 0 ? mode.refresh_rate : kAssumedRefreshRate;
  constexpr int kFlips = 7;
  // This flip is not timed: it starts the beat that the six timed ones follow.
  ASSERT_EQ(front->Flip(nullptr, DDFLIP_WAIT), DD_OK);
  const Uint64 start = SDL_GetPerformanceCounter();
  for (int i = 1; i < kFlips; ++i) ASSERT_EQ(front->Flip(nullptr, DDFLIP_WAIT), DD_OK);
  const double seconds = static_cast<double>(SDL_GetPerformanceCounter() - start) / SDL_GetPerformanceFrequency();
  const double beat = static_cast<double>(RefreshesPerFrame(rate, FramePace::kClassic)) / rate;
  // At 60 Hz the classic pace holds a frame for 2 refreshes, 1/30 s, so six flips must take at
  // least 0.2 s, or 0.198 s with the one percent of slack.
  EXPECT_GE(seconds, (kFlips - 1) * beat * 0.99) << rate << " Hz";
}

// Both ways of presenting show the same pixels: a few frames and palette changes, on a window
// that the picture fills at a scale that is no whole number (2.1875).
class SdlPresentPathsTest : public SdlDisplayTest {
 protected:
  // Opens nothing: Shown opens its own window once the way of presenting is set, and does so for
  // each way in turn.
  void SetUp() override {}

  // Returns six screens, two for each frame: 2 * frame is the one after the flip, 2 * frame + 1
  // the one after the palette change.
  std::vector<std::vector<std::uint32_t>> Shown(const char* path, bool& madeRenderer) {
    setenv("FLARNEX_PRESENT", path, 1);
    // 700 / 320 = 2.1875 makes the picture 437.5 rows high, so it fills the width and leaves bars
    // above and below; rounding differences between the two ways would show at these edges.
    Open(700, 500);
    std::vector<std::vector<std::uint32_t>> screens;
    EXPECT_EQ(dd_->SetCooperativeLevel(hwnd_, DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN), DD_OK);
    EXPECT_EQ(dd_->SetDisplayMode(320, 200, 8), DD_OK);
    // Asked only after the mode is set, by which time the texture's way has made its renderer.
    madeRenderer = SDL_GetRenderer(window_) != nullptr;
    LPDIRECTDRAWSURFACE front = MakePrimary(dd_);
    DDSCAPS caps{DDSCAPS_BACKBUFFER};
    LPDIRECTDRAWSURFACE back = nullptr;
    EXPECT_EQ(front->GetAttachedSurface(&caps, &back), DD_OK);
    PALETTEENTRY entries[256];
    for (int i = 0; i < 256; ++i) {
      // Green alone differs for every index, so a pixel drawn from a wrong index gets a wrong
      // colour.
      entries[i] = {static_cast<BYTE>(i * 37), static_cast<BYTE>(255 - i), static_cast<BYTE>(i * i), 0};
    }
    LPDIRECTDRAWPALETTE palette = nullptr;
    EXPECT_EQ(dd_->CreatePalette(DDPCAPS_8BIT, entries, &palette, nullptr), DD_OK);
    EXPECT_EQ(front->SetPalette(palette), DD_OK);
    int width = 0;
    int height = 0;
    for (int frame = 0; frame < 3; ++frame) {
      SCOPED_TRACE(testing::Message() << "frame " << frame);
      DDSURFACEDESC desc{};
      desc.dwSize = DDSURFACEDESC_SIZE;
      EXPECT_EQ(back->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr), DD_OK);
      for (DWORD y = 0; y < 200; ++y) {
        for (DWORD x = 0; x < 320; ++x) {
          static_cast<BYTE*>(desc.lpSurface)[y * desc.lPitch + x] = static_cast<BYTE>(x * 7 + y * 13 + frame * 31);
        }
      }
      EXPECT_EQ(back->Unlock(nullptr), DD_OK);
      EXPECT_EQ(front->Flip(nullptr, DDFLIP_WAIT), DD_OK);
      screens.push_back(Screen(width, height));
      // A fade step without a flip.
      for (PALETTEENTRY& e : entries) e.peGreen = static_cast<BYTE>(e.peGreen / 2 + frame);
      EXPECT_EQ(palette->SetEntries(0, 0, 256, entries), DD_OK);
      // A change so soon after a flip may be held until the next vertical blank, so the screen is
      // read only after it.
      EXPECT_EQ(dd_->WaitForVerticalBlank(DDWAITVB_BLOCKBEGIN, nullptr), DD_OK);
      screens.push_back(Screen(width, height));
    }
    EXPECT_EQ(width, 700);
    EXPECT_EQ(height, 500);
    // Ends the window and display here, so that the next call starts afresh under its own setting;
    // the screens are copies and outlive them.
    Close();
    return screens;
  }
};

TEST_F(SdlPresentPathsTest, TheWindowSurfaceShowsWhatTheRenderersTextureShows) {
  // Both start as the opposite of what is expected, so the checks pass only if Shown has set them.
  bool textureMadeRenderer = false;
  bool surfaceMadeRenderer = true;
  const auto byTexture = Shown("texture", textureMadeRenderer);
  const auto bySurface = Shown("surface", surfaceMadeRenderer);
  EXPECT_TRUE(textureMadeRenderer);
  EXPECT_FALSE(surfaceMadeRenderer);
  ASSERT_EQ(byTexture.size(), bySurface.size());
  // Without these two checks, two ways that both showed one unchanging picture would still agree
  // with each other.
  EXPECT_NE(byTexture[0], byTexture[1]) << "the palette change shows";
  EXPECT_NE(byTexture[0], byTexture[2]) << "the next frame shows";
  for (std::size_t i = 0; i < byTexture.size(); ++i) {
    ASSERT_EQ(byTexture[i].size(), bySurface[i].size());
    for (std::size_t p = 0; p < byTexture[i].size(); ++p) {
      ASSERT_EQ(bySurface[i][p] & 0xFFFFFFu, byTexture[i][p] & 0xFFFFFFu)
          << "screen " << i << " (frame " << i / 2 << (i % 2 ? ", palette changed" : "") << "), pixel "
          << p % 700 << "," << p / 700;
    }
  }
}

TEST_F(SdlPresentPathsTest, WithoutHardwareTheWindowSurfaceIsChosen) {
  bool madeRenderer = true;
  // The empty name forces nothing, so the choice falls to what the display finds out about the
  // renderer.
  Shown("", madeRenderer);
  EXPECT_FALSE(madeRenderer) << "SDL's dummy driver has no renderer but software";
}

// An X server may offer DRI with nothing behind it; only a card or a render node of the kernel's
// makes OpenGL run on hardware.
TEST(GraphicsDeviceTest, OnlyACardOrARenderNodeCounts) {
  // The process number keeps test programs that run at the same time out of each other's folder.
  const std::string folder = ::testing::TempDir() + "graphics-devices-" + std::to_string(getpid());
  ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
  EXPECT_FALSE(HasGraphicsDevice((folder + "/missing").c_str()));
  EXPECT_FALSE(HasGraphicsDevice(folder.c_str())) << "an empty folder";
  const std::string byPath = folder + "/by-path";
  // A folder beside the device nodes must not count as a device itself.
  ASSERT_EQ(mkdir(byPath.c_str(), 0700), 0);
  EXPECT_FALSE(HasGraphicsDevice(folder.c_str())) << "only by-path";
  for (const char* device : {"renderD128", "card0"}) {
    const std::string path = folder + "/" + device;
    // An empty plain file is enough, since the name is what counts here.
    std::fclose(std::fopen(path.c_str(), "w"));
    ASSERT_TRUE(HasGraphicsDevice(folder.c_str())) << device;
    // Removed before the next turn, so that each name has to count on its own.
    std::remove(path.c_str());
  }
  // The inner folder goes first, because rmdir removes only empty folders.
  rmdir(byPath.c_str());
  rmdir(folder.c_str());
}

}  // namespace
