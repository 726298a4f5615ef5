/*
 * Drives the window system through scripted events and checks the messages a recording window
 * procedure receives, from creation and activation to closing, painting and destruction.
 * g_received holds what reached the procedure, sent or dispatched, while Drain returns what came
 * out of the queue. A test sets g_answer to step into a message, and nullopt hands it on to the
 * default handling. Tests often drain or clear the log after making a window, so that its creation
 * messages and first paint don't mix with what they check. The last test uses the SDL source
 * instead, in a child process.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "platform/win/keyboard.h"
#include "platform/win/sdl_window.h"
#include "window_fixture.h"

namespace {

using Windows = WindowTest;

// Packs x into the low word and y into the high one: At(320, 240) is 0x00F00140. The casts keep 16
// bits of each.
LPARAM At(int x, int y) { return MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y)); }

// Dispatches until the queue is empty and returns what it took out, which leaves out messages sent
// straight to the procedure. WM_QUIT ends it undispatched. A procedure that never validates its
// WM_PAINT would keep this loop running, since the request returns each time.
std::vector<UINT> Drain(HWND hwnd = nullptr) {
  std::vector<UINT> out;
  MSG msg;
  while (PeekMessageA(&msg, hwnd, 0, 0, PM_REMOVE)) {
    out.push_back(msg.message);
    if (msg.message == WM_QUIT) break;
    DispatchMessageA(&msg);
  }
  return out;
}

TEST_F(Windows, VisibleWindowIsCreatedShownAndActivatedInOrder) {
  HWND hwnd = MakeWindow(WS_POPUP | WS_VISIBLE, {10, 20, 330, 260}, WS_EX_TOPMOST);
  ASSERT_NE(hwnd, nullptr);
  EXPECT_EQ(Messages(hwnd), (std::vector<UINT>{WM_NCCREATE, WM_CREATE, WM_SIZE, WM_MOVE, WM_SHOWWINDOW,
                                                WM_ACTIVATEAPP, WM_NCACTIVATE, WM_ACTIVATE, WM_SETFOCUS}));
  // The rectangle holds edges, not a size: 330 - 10 = 320 wide and 260 - 20 = 240 high.
  EXPECT_EQ(Of(WM_SIZE)[0].lParam, At(320, 240));
  RECT client, window;
  ASSERT_TRUE(GetClientRect(hwnd, &client));
  ASSERT_TRUE(GetWindowRect(hwnd, &window));
  // RECT has no comparison of its own, so the edges are compared as vectors.
  EXPECT_EQ((std::vector<LONG>{client.left, client.top, client.right, client.bottom}),
            (std::vector<LONG>{0, 0, 320, 240}));
  EXPECT_EQ((std::vector<LONG>{window.left, window.top, window.right, window.bottom}),
            (std::vector<LONG>{10, 20, 330, 260}));
  EXPECT_TRUE(IsWindowVisible(hwnd));
  EXPECT_EQ(GetActiveWindow(), hwnd);
  EXPECT_EQ(GetFocus(), hwnd);
  EXPECT_EQ(static_cast<DWORD>(GetWindowLongPtrA(hwnd, GWL_STYLE)), WS_POPUP | WS_VISIBLE);
}

TEST_F(Windows, CreateCarriesTheCreationRecord) {
  int context = 0;
  g_answer = [&](HWND, UINT m, WPARAM, LPARAM l) -> std::optional<LRESULT> {
    if (m == WM_CREATE) {
      // For WM_CREATE, lParam points to the creation record, so it is read here while the message
      // is being handled.
      const auto* cs = reinterpret_cast<const CREATESTRUCTA*>(l);
      EXPECT_EQ(cs->lpCreateParams, &context);
      EXPECT_EQ(cs->cx, 640);
      EXPECT_EQ(cs->cy, 480);
      EXPECT_EQ(static_cast<DWORD>(cs->style), WS_POPUP | WS_VISIBLE);
      EXPECT_STREQ(cs->lpszName, "title");
    }
    return std::nullopt;
  };
  HWND hwnd = CreateWindowExA(0, kClass, "title", WS_POPUP | WS_VISIBLE, 0, 0, 640, 480, nullptr, nullptr,
                              nullptr, &context);
  ASSERT_NE(hwnd, nullptr);
  char text[8];
  // The length leaves out the terminator.
  EXPECT_EQ(GetWindowTextA(hwnd, text, sizeof text), 5);
  EXPECT_STREQ(text, "title");
}

TEST_F(Windows, RefusedCreationDestroysTheWindowAndGivesNull) {
  HWND seen = nullptr;
  g_answer = [&](HWND h, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (m == WM_CREATE) {
      seen = h;
      // -1 from WM_CREATE refuses the window. It already has a handle by then, so it still gets
      // both destroy messages, but no WM_SIZE or anything later.
      return -1;
    }
    return std::nullopt;
  };
  EXPECT_EQ(MakeWindow(), nullptr);
  EXPECT_EQ(Messages(seen), (std::vector<UINT>{WM_NCCREATE, WM_CREATE, WM_DESTROY, WM_NCDESTROY}));
  EXPECT_FALSE(IsWindow(seen));
  EXPECT_STRNE(GetWindowSystemErrorText(), "");
}

TEST_F(Windows, AWindowThatDestroysItselfWhileBeingCreatedGivesNull) {
  // Each of these messages gives the procedure a chance to destroy the window, so creation has to
  // notice that after any of them and not go on to activate a dead handle.
  for (UINT during : {WM_NCCREATE, WM_CREATE, WM_SIZE, WM_MOVE, WM_SHOWWINDOW, WM_ACTIVATE, WM_SETFOCUS}) {
    SCOPED_TRACE(during);
    g_answer = [during](HWND h, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
      if (m == during) DestroyWindow(h);
      return std::nullopt;
    };
    // The log must start empty on each pass, because its first entry is taken below as the handle
    // of this pass's window. MakeWindow itself returns only null.
    g_received.clear();
    ASSERT_EQ(MakeWindow(), nullptr);
    ASSERT_FALSE(g_received.empty());
    ASSERT_FALSE(IsWindow(g_received.front().hwnd));
    ASSERT_EQ(GetActiveWindow(), nullptr);
  }
}

TEST_F(Windows, WithoutADisplayCreationFailsBeforeAnyMessage) {
  events.SetDisplayMissing(true);
  EXPECT_EQ(MakeWindow(), nullptr);
  EXPECT_TRUE(g_received.empty());
  EXPECT_STRNE(GetWindowSystemErrorText(), "");
  EXPECT_EQ(CreateWindowExA(0, "NoSuchClass", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr),
            nullptr);
}

TEST_F(Windows, DestroySendsDestroyTopDownAndNcDestroyBottomUp) {
  HWND parent = MakeWindow();
  HWND child = MakeWindow(WS_CHILD | WS_VISIBLE, {0, 0, 10, 10}, 0, parent);
  ASSERT_NE(child, nullptr);
  // These stay in the queue, as nothing pumps it before the windows are destroyed.
  PostMessageA(parent, WM_USER, 0, 0);
  PostMessageA(child, WM_USER, 0, 0);
  std::vector<std::pair<HWND, bool>> aliveDuring;
  g_answer = [&](HWND h, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
    // Notes whether the handle is still valid inside each handler: a window must stay a window
    // until its WM_NCDESTROY has been handled.
    if (m == WM_DESTROY || m == WM_NCDESTROY) aliveDuring.push_back({h, IsWindow(h) != 0});
    return std::nullopt;
  };
  g_received.clear();
  ASSERT_TRUE(DestroyWindow(parent));
  std::vector<std::pair<HWND, UINT>> order;
  for (const Received& r : g_received) order.push_back({r.hwnd, r.message});
  EXPECT_EQ(order, (std::vector<std::pair<HWND, UINT>>{
                       {parent, WM_DESTROY}, {child, WM_DESTROY}, {child, WM_NCDESTROY}, {parent, WM_NCDESTROY}}));
  for (const auto& [h, alive] : aliveDuring) ASSERT_TRUE(alive) << "window " << h;
  EXPECT_FALSE(IsWindow(parent));
  EXPECT_FALSE(IsWindow(child));
  // A second destruction fails, as the handle no longer names a window.
  EXPECT_FALSE(DestroyWindow(parent));
  // What was posted to them is gone with them, and nothing more can be posted.
  EXPECT_TRUE(Drain().empty());
  EXPECT_FALSE(PostMessageA(parent, WM_USER, 0, 0));
  EXPECT_EQ(SendMessageA(parent, WM_USER, 0, 0), 0);
}

// Code may hold a handle after its window is gone, so a new window must not make that old handle
// valid again.
TEST_F(Windows, AHandleIsNeverUsedAgain) {
  HWND first = MakeWindow();
  DestroyWindow(first);
  HWND second = MakeWindow();
  EXPECT_NE(first, second);
  EXPECT_FALSE(IsWindow(first));
  EXPECT_TRUE(IsWindow(second));
}

TEST_F(Windows, DestroyFromInsideDestroyIsRefused) {
  HWND hwnd = MakeWindow();
  // Starts as TRUE, so the check below also fails if the handler never ran.
  BOOL again = TRUE;
  g_answer = [&](HWND h, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (m == WM_DESTROY) again = DestroyWindow(h);
    return std::nullopt;
  };
  EXPECT_TRUE(DestroyWindow(hwnd));
  EXPECT_FALSE(again);
  // The refused inner call must not bring a second WM_NCDESTROY.
  EXPECT_EQ(Of(WM_NCDESTROY).size(), 1u);
}

// In Win32's default handling Alt+F4 becomes SC_CLOSE, SC_CLOSE becomes WM_CLOSE, and WM_CLOSE
// destroys the window. The rows enter that chain at different points.
TEST_F(Windows, CloseRequestsEndInDestructionUnlessTheWindowKeepsThem) {
  struct Case {
    const char* name;
    std::function<void(HWND)> request;
    bool swallowSysClose;
    bool destroyed;
  };
  const Case cases[] = {
      {"WM_CLOSE", [](HWND h) { PostMessageA(h, WM_CLOSE, 0, 0); }, false, true},
      {"SC_CLOSE", [](HWND h) { PostMessageA(h, WM_SYSCOMMAND, SC_CLOSE, 0); }, false, true},
      {"SC_CLOSE swallowed", [](HWND h) { PostMessageA(h, WM_SYSCOMMAND, SC_CLOSE, 0); }, true, false},
      {"SC_SCREENSAVE", [](HWND h) { PostMessageA(h, WM_SYSCOMMAND, SC_SCREENSAVE, 0); }, false, false},
      {"Alt+F4", [this](HWND) {
         // Keys name no window; they go to the one with the focus, which the window just made has.
         events.PressKey(VK_MENU);
         events.TypeKey(VK_F4);
         events.ReleaseKey(VK_MENU);
       }, false, true},
      {"desktop close button", [this](HWND h) { events.Close(h); }, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HWND hwnd = MakeWindow();
    g_answer = [&](HWND, UINT m, WPARAM w, LPARAM) -> std::optional<LRESULT> {
      // Answering here keeps the default handling from seeing SC_CLOSE, so the window survives.
      if (m == WM_SYSCOMMAND && w == SC_CLOSE && c.swallowSysClose) return 0;
      return std::nullopt;
    };
    c.request(hwnd);
    Drain();
    ASSERT_EQ(IsWindow(hwnd) == FALSE, c.destroyed);
    // Removes the windows that were meant to survive, so that none is left for the next row. For
    // the others the call just fails.
    DestroyWindow(hwnd);
  }
}

TEST_F(Windows, UserPointerAndStylesAreKeptWithTheWindow) {
  HWND hwnd = MakeWindow();
  int object = 0;
  // The call returns the previous value, which is 0 for a new window.
  EXPECT_EQ(SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&object)), 0);
  EXPECT_EQ(GetWindowLongPtrA(hwnd, GWLP_USERDATA), reinterpret_cast<LONG_PTR>(&object));
  // WS_VISIBLE is left out here, yet must still be set when the style is read back.
  SetWindowLongA(hwnd, GWL_STYLE, static_cast<LONG>(WS_POPUP | WS_CAPTION));
  // Visibility only changes through ShowWindow.
  EXPECT_EQ(static_cast<DWORD>(GetWindowLongA(hwnd, GWL_STYLE)), WS_POPUP | WS_CAPTION | WS_VISIBLE);
  DestroyWindow(hwnd);
  EXPECT_EQ(GetWindowLongPtrA(hwnd, GWLP_USERDATA), 0);
}

TEST_F(Windows, ScreenMetricsComeFromTheSource) {
  events.SetScreenSize(1920, 1080);
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1920);
  EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 1080);
}

TEST_F(Windows, PaintRequestsComeWhenTheQueueIsOtherwiseEmptyAndEndWhenValidated) {
  HWND hwnd = MakeWindow();
  Drain();  // the first paint of a window just shown
  g_received.clear();
  RECT part{10, 10, 20, 30};
  // Invalidated before the message is posted, yet WM_USER must come out first: a paint request
  // waits behind posted messages.
  InvalidateRect(hwnd, &part, FALSE);
  PostMessageA(hwnd, WM_USER, 0, 0);
  RECT painted{};
  g_answer = [&](HWND h, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (m != WM_PAINT) return std::nullopt;
    PAINTSTRUCT ps;
    // BeginPaint validates the window, which is what lets Drain below come to an end.
    BeginPaint(h, &ps);
    painted = ps.rcPaint;
    EndPaint(h, &ps);
    return 0;
  };
  EXPECT_EQ(Drain(), (std::vector<UINT>{WM_USER, WM_PAINT}));
  EXPECT_EQ((std::vector<LONG>{painted.left, painted.top, painted.right, painted.bottom}),
            (std::vector<LONG>{10, 10, 20, 30}));
  // With no rectangle to fill, this only asks whether anything is left to paint.
  EXPECT_FALSE(GetUpdateRect(hwnd, nullptr, FALSE));

  // A window that leaves the paint request alone keeps getting it.
  g_answer = [](HWND, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
    return m == WM_PAINT ? std::optional<LRESULT>(0) : std::nullopt;
  };
  InvalidateRect(hwnd, nullptr, FALSE);
  MSG msg;
  // A fixed number of rounds instead of Drain, which would not end here: the procedure returns 0
  // without validating, so each peek finds WM_PAINT again.
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(testing::Message() << "paint " << i);
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    ASSERT_EQ(msg.message, WM_PAINT);
    DispatchMessageA(&msg);
  }
  // UpdateWindow paints at once; a hidden window is not painted.
  g_received.clear();
  // Gives WM_PAINT back to the default handling. The area is still invalid from the rounds above,
  // so UpdateWindow has something to paint.
  g_answer = nullptr;
  UpdateWindow(hwnd);
  EXPECT_EQ(Messages(hwnd, {WM_PAINT}).size(), 1u);
  InvalidateRect(hwnd, nullptr, FALSE);
  ShowWindow(hwnd, SW_HIDE);
  // The area was invalidated before hiding, but a hidden window gets no paint request, so the
  // queue looks empty.
  EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE));
}

TEST_F(Windows, ExposeRunsThePaintHandlerThenAsksForAPaint) {
  HWND hwnd = MakeWindow();
  // Takes out the paint of the newly shown window, which would otherwise add a WM_PAINT to the
  // order.
  Drain();
  std::vector<std::string> order;
  SetSdlPaintHandler(hwnd, [&] { order.push_back("handler"); });
  g_answer = [&](HWND, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (m == WM_PAINT) order.push_back("WM_PAINT");
    return std::nullopt;
  };
  events.Expose(hwnd);
  Drain();
  EXPECT_EQ(order, (std::vector<std::string>{"handler", "WM_PAINT"}));
  EXPECT_EQ(SdlWindowFromHwnd(hwnd), nullptr);  // no SDL window behind a scripted one
}

}  // namespace

namespace {

TEST(SdlSourceWithoutDisplay, CreatingAWindowFailsWithAReason) {
  // The child process keeps the cleared environment and the changed event source away from the
  // other tests. It exits with 0 only if the handle is null and the screen width is 0, and its
  // stderr must contain "no display".
  EXPECT_EXIT(
      {
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        unsetenv("SDL_VIDEODRIVER");
        UseSdlEventSource();
        WNDCLASSA cls{};
        cls.lpfnWndProc = DefWindowProcA;
        cls.lpszClassName = "Plain";
        RegisterClassA(&cls);
        HWND hwnd = CreateWindowExA(0, "Plain", "", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, nullptr, nullptr,
                                    nullptr, nullptr);
        std::fprintf(stderr, "%s\n", GetWindowSystemErrorText());
        std::exit(hwnd == nullptr && GetSystemMetrics(SM_CXSCREEN) == 0 ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "no display");
}

}  // namespace
