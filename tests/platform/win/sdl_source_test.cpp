// The SDL event source on a real display (the e2e display; skipped without one).
#include <SDL.h>
#include <gtest/gtest.h>

#include <string_view>

#include <cstdlib>
#include <string>

#include "platform/win/keyboard.h"
#include "platform/win/sdl_window.h"
#include "window_fixture.h"
// Last: it brings the X11 headers, whose macros (None, Bool) would break the ones above.
#include <SDL_syswm.h>

namespace {

class SdlSource : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    UseSdlEventSource();
    WNDCLASSA existing;
    if (!GetClassInfoA(nullptr, "SdlRecording", &existing)) {
      WNDCLASSA cls{};
      cls.lpfnWndProc = [](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
        g_received.push_back({h, m, w, l});
        return DefWindowProcA(h, m, w, l);
      };
      cls.lpszClassName = "SdlRecording";
      RegisterClassA(&cls);
    }
    g_received.clear();
  }
  void TearDown() override { SetEventSource(nullptr); }

  static HWND ScreenWindow() {
    return CreateWindowExA(WS_EX_TOPMOST, "SdlRecording", "", WS_POPUP | WS_VISIBLE, 0, 0,
                           GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), nullptr, nullptr, nullptr,
                           nullptr);
  }

  static std::vector<MSG> Take(UINT message) {
    std::vector<MSG> out;
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == message) out.push_back(msg);
      DispatchMessageA(&msg);
    }
    return out;
  }
};

TEST_F(SdlSource, AScreenSizedPopupIsABorderlessTopmostWindowOverTheWholeDisplay) {
  HWND hwnd = ScreenWindow();
  ASSERT_NE(hwnd, nullptr) << GetWindowSystemErrorText();
  SDL_Window* window = SdlWindowFromHwnd(hwnd);
  ASSERT_NE(window, nullptr);
  const Uint32 flags = SDL_GetWindowFlags(window);
  EXPECT_TRUE(SdlWindowCoversItsDisplay(window));
  // On X the window manager is asked to keep it full screen; SDL's own full screen is slow to
  // come and go, and may give the window a mode of its own.
  if (std::string_view(SDL_GetCurrentVideoDriver()) == "x11") {
    EXPECT_FALSE(flags & SDL_WINDOW_FULLSCREEN);
  }
  EXPECT_TRUE(flags & SDL_WINDOW_BORDERLESS);
  EXPECT_TRUE(flags & SDL_WINDOW_ALWAYS_ON_TOP);
  EXPECT_TRUE(flags & SDL_WINDOW_SHOWN);
  SDL_DisplayMode mode;
  ASSERT_EQ(SDL_GetDesktopDisplayMode(0, &mode), 0);
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), mode.w);
  EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), mode.h);
  DestroyWindow(hwnd);
  EXPECT_EQ(SdlWindowFromHwnd(hwnd), nullptr);
}

TEST_F(SdlSource, SdlInputArrivesAsMessages) {
  HWND hwnd = ScreenWindow();
  ASSERT_NE(hwnd, nullptr) << GetWindowSystemErrorText();
  Take(WM_NULL);
  const Uint32 id = SDL_GetWindowID(SdlWindowFromHwnd(hwnd));

  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.windowID = id;
  key.key.keysym.sym = SDLK_x;
  key.key.keysym.scancode = SDL_SCANCODE_X;
  key.key.keysym.mod = KMOD_LALT;
  SDL_PushEvent(&key);
  std::vector<MSG> keys = Take(WM_SYSKEYDOWN);
  ASSERT_EQ(keys.size(), 1u);
  EXPECT_EQ(keys[0].wParam, static_cast<WPARAM>('X'));
  EXPECT_EQ(keys[0].hwnd, hwnd);

  SDL_Event motion{};
  motion.type = SDL_MOUSEMOTION;
  motion.motion.windowID = id;
  motion.motion.x = 12;
  motion.motion.y = 34;
  SDL_PushEvent(&motion);
  std::vector<MSG> moves = Take(WM_MOUSEMOVE);
  ASSERT_FALSE(moves.empty());
  EXPECT_EQ(moves.back().lParam, MAKELPARAM(12, 34));

  SDL_Event close{};
  close.type = SDL_WINDOWEVENT;
  close.window.windowID = id;
  close.window.event = SDL_WINDOWEVENT_CLOSE;
  SDL_PushEvent(&close);
  Take(WM_NULL);
  EXPECT_FALSE(IsWindow(hwnd));
}

TEST_F(SdlSource, PointerPositionsStayInWindowPixelsUnderAScaledRenderer) {
  HWND hwnd = ScreenWindow();
  ASSERT_NE(hwnd, nullptr) << GetWindowSystemErrorText();
  Take(WM_NULL);
  SDL_Window* window = SdlWindowFromHwnd(hwnd);
  // A renderer drawing 640 x 480 scaled to the screen rewrites the positions in SDL's events.
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  ASSERT_NE(renderer, nullptr);
  ASSERT_EQ(SDL_RenderSetLogicalSize(renderer, 640, 480), 0);
  SDL_Event motion{};
  motion.type = SDL_MOUSEMOTION;
  motion.motion.windowID = SDL_GetWindowID(window);
  motion.motion.x = 300;
  motion.motion.y = 200;
  SDL_PushEvent(&motion);
  SDL_Event click{};
  click.type = SDL_MOUSEBUTTONDOWN;
  click.button.windowID = SDL_GetWindowID(window);
  click.button.button = SDL_BUTTON_RIGHT;
  click.button.x = 301;
  click.button.y = 201;
  SDL_PushEvent(&click);
  std::vector<MSG> moves;
  std::vector<MSG> clicks;
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_MOUSEMOVE) moves.push_back(msg);
    if (msg.message == WM_RBUTTONDOWN) clicks.push_back(msg);
    if (msg.message != WM_RBUTTONDOWN) DispatchMessageA(&msg);  // a click would close nothing, but paints must end
  }
  // The display may still report where the pointer entered the window; the pushed move is there too.
  bool moved = false;
  for (const MSG& m : moves) moved = moved || m.lParam == MAKELPARAM(300, 200);
  EXPECT_TRUE(moved);
  ASSERT_EQ(clicks.size(), 1u);
  EXPECT_EQ(clicks[0].lParam, MAKELPARAM(301, 201));
  SDL_DestroyRenderer(renderer);
  DestroyWindow(hwnd);
}

TEST_F(SdlSource, TheDaemonsWindowIsDrawnIntoInsteadOfANewOne) {
  // A window of another program stands for the daemon's.
  ASSERT_GT(GetSystemMetrics(SM_CXSCREEN), 0);  // starts SDL's video
  SDL_Window* host = SDL_CreateWindow("host", 0, 0, 320, 200, SDL_WINDOW_SHOWN);
  ASSERT_NE(host, nullptr);
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  ASSERT_TRUE(SDL_GetWindowWMInfo(host, &info));
  ASSERT_EQ(info.subsystem, SDL_SYSWM_X11);
  setenv("XSCREENSAVER_WINDOW", std::to_string(info.info.x11.window).c_str(), 1);
  HWND hwnd = ScreenWindow();
  unsetenv("XSCREENSAVER_WINDOW");
  ASSERT_NE(hwnd, nullptr) << GetWindowSystemErrorText();
  RECT client;
  GetClientRect(hwnd, &client);
  EXPECT_EQ(client.right, 320);
  EXPECT_EQ(client.bottom, 200);
  bool sized = false;
  for (const Received& r : g_received) sized = sized || (r.message == WM_SIZE && r.lParam == MAKELPARAM(320, 200));
  EXPECT_TRUE(sized);
  // The window stays the host's: the saver going does not take it off the screen.
  DestroyWindow(hwnd);
  SDL_PumpEvents();
  SDL_Delay(100);
  SDL_PumpEvents();
  EXPECT_TRUE(SDL_GetWindowFlags(host) & SDL_WINDOW_SHOWN);
  SDL_DestroyWindow(host);
}

TEST_F(SdlSource, AWindowIdThatNamesNoWindowFailsTheWindowInsteadOfEndingTheProgram) {
  ASSERT_GT(GetSystemMetrics(SM_CXSCREEN), 0);
  for (const char* id : {"0x7fffffff", "abc"}) {
    setenv("XSCREENSAVER_WINDOW", id, 1);
    HWND hwnd = ScreenWindow();
    unsetenv("XSCREENSAVER_WINDOW");
    ASSERT_EQ(hwnd, nullptr) << id;
    ASSERT_NE(std::string(GetWindowSystemErrorText()).find("XSCREENSAVER_WINDOW"), std::string::npos)
        << GetWindowSystemErrorText();
  }
}

// The video starts without the compose table; the one the user named is theirs again after.
// Meaningful where the test runs in a process of its own (as ctest runs each), since the video
// starts once.
TEST_F(SdlSource, TheUsersComposeTableIsTheirsAgainOnceTheVideoRuns) {
  setenv("XCOMPOSEFILE", "/home/someone/.XCompose", 1);
  const int width = GetSystemMetrics(SM_CXSCREEN);
  const char* named = std::getenv("XCOMPOSEFILE");
  const std::string after = named ? named : "(none)";
  unsetenv("XCOMPOSEFILE");
  ASSERT_GT(width, 0);
  EXPECT_EQ(after, "/home/someone/.XCompose");
}

}  // namespace
