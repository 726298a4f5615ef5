// The Windows event source on the system's own windows (under Wine in the cross build; skipped
// without a display).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "platform/win/event_source.h"
#include "platform/win/host_window.h"
#include "platform/win/keyboard.h"
#include "platform/win/message_queue.h"
#include "platform/win/native_window.h"
#include "platform/win/window.h"
#include "platform/win/window_sight.h"
#include "system_probe.h"

namespace {

struct Seen {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};
// A window procedure gets no pointer to the test, so the messages are kept here; SetUp and Take
// empty it.
std::vector<Seen> g_seen;

LRESULT Recording(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // Recorded before the default handling, which may send further messages or destroy the window: a
  // WM_CLOSE is on the list before what it causes.
  g_seen.push_back({hwnd, message, wParam, lParam});
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

class WindowsSource : public ::testing::Test {
 protected:
  void SetUp() override {
    // A skip in SetUp leaves out the test's body, but TearDown still runs.
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display for Wine's windows";
    UseWindowsEventSource();
    WNDCLASSA existing;
    // The class outlives a test, and registering the name again would fail, so just the first test
    // in the process does it.
    if (!GetClassInfoA(nullptr, "WindowsRecording", &existing)) {
      WNDCLASSA cls{};
      cls.lpfnWndProc = Recording;
      cls.lpszClassName = "WindowsRecording";
      RegisterClassA(&cls);
    }
    g_seen.clear();
  }
  void TearDown() override { SetEventSource(nullptr); }

  // A popup of the whole screen's size, as a saver's window is; null when it can't be made, and
  // the reason is then in GetWindowSystemErrorText.
  static HWND ScreenWindow() {
    return CreateWindowExA(WS_EX_TOPMOST, "WindowsRecording", "", WS_POPUP | WS_VISIBLE, 0, 0,
                           GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), nullptr, nullptr, nullptr,
                           nullptr);
  }

  static HWND FramedWindow() {
    return CreateWindowExA(0, "WindowsRecording", "Framed", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 60, 320, 200,
                           nullptr, nullptr, nullptr, nullptr);
  }

  // Dispatches what comes until `done` says so, within a bound; the system answers some requests
  // through the X server, so not always at once.
  static bool Until(const std::function<bool()>& done) {
    // The condition is asked after the queue is emptied and before the time is checked, so there
    // is at least one full round. Until with a condition that is true at once therefore just
    // dispatches what is waiting, and the tests use it so.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    for (;;) {
      MSG msg;
      while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
      if (done()) return true;
      if (std::chrono::steady_clock::now() > end) return false;
      WaitForInput(10);
    }
  }

  // The messages seen since the last call, those of `hwnd` in `only`.
  static std::vector<Seen> Take(HWND hwnd, std::vector<UINT> only) {
    // Everything recorded is dropped, also what does not match, so a call with an empty list
    // merely forgets the past. Take all the kinds wanted in one call; a second would find nothing.
    std::vector<Seen> out;
    for (const Seen& s : g_seen)
      for (UINT m : only)
        if (s.hwnd == hwnd && s.message == m) out.push_back(s);
    g_seen.clear();
    return out;
  }

  // Looks without removing, so a test can wait for a message with this and then fetch it with
  // Take.
  static bool Arrived(HWND hwnd, UINT message) {
    for (const Seen& s : g_seen)
      if (s.hwnd == hwnd && s.message == message) return true;
    return false;
  }
};

TEST_F(WindowsSource, AWindowOverTheScreenIsABorderlessTopmostPopupOverThePrimaryMonitor) {
  const probe::Facts primary = probe::PrimaryMonitor();
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), primary.width);
  EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), primary.height);
  HWND hwnd = ScreenWindow();
  ASSERT_NE(hwnd, nullptr) << GetWindowSystemErrorText();
  // Kept in a variable because after DestroyWindow our window no longer leads to it, and the test
  // still has to ask the system whether it is gone.
  const probe::Handle native = NativeWindowFromHwnd(hwnd);
  ASSERT_NE(native, 0u);
  const probe::Facts f = probe::FactsOf(native);
  EXPECT_TRUE(f.popup && f.topmost && f.visible);
  EXPECT_FALSE(f.caption || f.child);
  EXPECT_EQ(f.parent, 0u);
  EXPECT_EQ(f.left, primary.left);
  EXPECT_EQ(f.top, primary.top);
  EXPECT_EQ(f.width, primary.width);
  EXPECT_EQ(f.height, primary.height);
  EXPECT_FALSE(DrawsIntoNativePreview());
  DestroyWindow(hwnd);
  EXPECT_EQ(NativeWindowFromHwnd(hwnd), 0u);
  EXPECT_FALSE(probe::FactsOf(native).exists);
}

TEST_F(WindowsSource, AnyOtherWindowIsFramedWithItsClientAreaWhereOursIsAndFollowsMovesBothWays) {
  HWND hwnd = FramedWindow();
  ASSERT_NE(hwnd, nullptr) << GetWindowSystemErrorText();
  const probe::Handle native = NativeWindowFromHwnd(hwnd);
  probe::Facts f = probe::FactsOf(native);
  EXPECT_TRUE(f.caption && f.visible);
  EXPECT_FALSE(f.popup || f.topmost);
  // The place and size given to FramedWindow are those of the client area; the system's frame lies
  // outside them.
  EXPECT_EQ(f.clientLeft, 50);
  EXPECT_EQ(f.clientTop, 60);
  EXPECT_EQ(f.clientWidth, 320);
  EXPECT_EQ(f.clientHeight, 200);

  MoveWindow(hwnd, 70, 80, 400, 300, TRUE);
  // The system may carry out the move later, so the facts are read anew each round. They are kept
  // outside the lambda so that a failure prints the last ones measured.
  ASSERT_TRUE(Until([&] {
    f = probe::FactsOf(native);
    return f.clientLeft == 70 && f.clientTop == 80 && f.clientWidth == 400 && f.clientHeight == 300;
  })) << f.clientLeft << "," << f.clientTop << " " << f.clientWidth << "x" << f.clientHeight;

  // The user sizes it: ours follows and hears of it.
  g_seen.clear();
  // ResizeHost adds the frame of an overlapped window, the style FramedWindow asks for, so the
  // client area should come out at exactly 500 by 250.
  probe::ResizeHost(native, 500, 250);
  ASSERT_TRUE(Until([&] { return Arrived(hwnd, WM_SIZE); }));
  RECT client{};
  GetClientRect(hwnd, &client);
  EXPECT_EQ(client.right, 500);
  EXPECT_EQ(client.bottom, 250);
  DestroyWindow(hwnd);
}

TEST_F(WindowsSource, TheSystemsKeysClicksMovesAndCloseArriveAsOurMessages) {
  HWND hwnd = ScreenWindow();
  ASSERT_NE(hwnd, nullptr) << GetWindowSystemErrorText();
  const probe::Handle native = NativeWindowFromHwnd(hwnd);
  // Handles what making the window left in the queue, before the window is activated and the keys
  // are posted.
  Until([] { return true; });
  SetActiveWindow(hwnd);

  struct KeyCase {
    const char* name;
    probe::Key key;
    bool alt;
    UINT message;
    int vk;
  };
  // Alt is posted without the held flag and still expected as a system key, since PostKey treats
  // it as one by itself.
  const KeyCase keys[] = {
      {"Escape", probe::Key::Escape, false, WM_KEYDOWN, VK_ESCAPE},
      {"left arrow", probe::Key::Left, false, WM_KEYDOWN, VK_LEFT},
      {"letter", probe::Key::A, false, WM_KEYDOWN, 'A'},
      {"Alt itself", probe::Key::Alt, false, WM_SYSKEYDOWN, VK_MENU},
  };
  for (const KeyCase& c : keys) {
    // Forgets the release of the key before, so that the count below is of this press alone.
    Take(hwnd, {});
    probe::PostKey(native, c.key, true, c.alt);
    ASSERT_TRUE(Until([&] { return Arrived(hwnd, c.message); })) << c.name;
    const std::vector<Seen> got = Take(hwnd, {c.message});
    ASSERT_EQ(got.size(), 1u) << c.name;
    ASSERT_EQ(got[0].wParam, static_cast<WPARAM>(c.vk)) << c.name;
    // The release ends the press before the next row; its messages are handled here and forgotten
    // by the next Take.
    probe::PostKey(native, c.key, false, c.alt);
    Until([] { return true; });
  }

  // Moves to a new place arrive in our client pixels; one to the same place is none.
  Take(hwnd, {});
  probe::PostMove(native, 12, 34);
  probe::PostMove(native, 12, 34);
  probe::PostMove(native, 40, 50);
  // Waiting for any move would stop too early, so the wait is for the last place. Arrived is asked
  // first, so back() is not called on an empty list. Of the three moves posted, the two to 12,34
  // count once, which leaves two.
  ASSERT_TRUE(Until([&] { return Arrived(hwnd, WM_MOUSEMOVE) && g_seen.back().lParam == MAKELPARAM(40, 50); }));
  std::vector<Seen> moves = Take(hwnd, {WM_MOUSEMOVE});
  ASSERT_EQ(moves.size(), 2u);
  EXPECT_EQ(moves[0].lParam, MAKELPARAM(12, 34));

  probe::PostLeftButton(native, true, 7, 9);
  ASSERT_TRUE(Until([&] { return Arrived(hwnd, WM_LBUTTONDOWN); }));
  const std::vector<Seen> clicks = Take(hwnd, {WM_LBUTTONDOWN});
  EXPECT_EQ(clicks[0].lParam, MAKELPARAM(7, 9));
  // Lets the button go, so the steps that follow do not run with it held.
  probe::PostLeftButton(native, false, 7, 9);

  // Switching to another program deactivates ours.
  Until([] { return true; });
  Take(hwnd, {});
  probe::SendProgramDeactivated(native);
  ASSERT_TRUE(Until([&] { return Arrived(hwnd, WM_ACTIVATEAPP); }));
  // The system may report the switch more than once, so each report is checked and their number is
  // left open.
  for (const Seen& s : Take(hwnd, {WM_ACTIVATEAPP})) EXPECT_EQ(s.wParam, static_cast<WPARAM>(FALSE));

  // The system's close asks ours, which the default handling destroys.
  probe::PostClose(native);
  // Our window is gone by its own default handling, so this test has no DestroyWindow at its end.
  ASSERT_TRUE(Until([&] { return !IsWindow(hwnd); }));
  EXPECT_FALSE(probe::FactsOf(native).exists);
}

// Here the input is injected into the system instead of posted to a window, so it arrives only if
// the window really has the keyboard and lies under the pointer.
TEST_F(WindowsSource, TheKeyboardAndTheMouseReachTheWindowOverTheScreen) {
  HWND hwnd = ScreenWindow();
  ASSERT_NE(hwnd, nullptr) << GetWindowSystemErrorText();
  Until([] { return true; });
  g_seen.clear();
  probe::TypeEscape();
  ASSERT_TRUE(Until([&] { return Arrived(hwnd, WM_KEYDOWN); }));
  EXPECT_EQ(Take(hwnd, {WM_KEYDOWN})[0].wParam, static_cast<WPARAM>(VK_ESCAPE));
  probe::ClickAt(30, 40);
  ASSERT_TRUE(Until([&] { return Arrived(hwnd, WM_LBUTTONDOWN); }));
  // The click was at a screen position, yet the client position is the same: the window has no
  // border and starts at the primary monitor's corner.
  EXPECT_EQ(Take(hwnd, {WM_LBUTTONDOWN})[0].lParam, MAKELPARAM(30, 40));
  DestroyWindow(hwnd);
}

TEST_F(WindowsSource, AltF4ClosesTheWindowThroughOurOwnKeyHandling) {
  HWND hwnd = ScreenWindow();
  ASSERT_NE(hwnd, nullptr) << GetWindowSystemErrorText();
  SetActiveWindow(hwnd);
  // The press is enough: F4 with Alt held must close the window before any release comes.
  probe::PostKey(NativeWindowFromHwnd(hwnd), probe::Key::F4, true, true);
  ASSERT_TRUE(Until([&] { return !IsWindow(hwnd); }));
}

TEST_F(WindowsSource, AnExposedWindowRunsThePaintHandlerAndThenGetsItsPaint) {
  HWND hwnd = FramedWindow();
  ASSERT_NE(hwnd, nullptr) << GetWindowSystemErrorText();
  Until([] { return true; });
  std::vector<std::string> order;
  // The handler only notes that it ran; it may run more than once, so the test asks for at least
  // one entry.
  SetNativePaintHandler(hwnd, [&] { order.push_back("handler"); });
  g_seen.clear();
  probe::Invalidate(NativeWindowFromHwnd(hwnd));
  ASSERT_TRUE(Until([&] { return Arrived(hwnd, WM_PAINT); }));
  // Looked at after the paint has arrived, by which time the handler must have run.
  ASSERT_FALSE(order.empty());
  DestroyWindow(hwnd);
}

TEST_F(WindowsSource, ThePointerIsHiddenWhereTheProgramHidesItAndShownWhereItShowsIt) {
  HWND hwnd = ScreenWindow();
  ASSERT_NE(hwnd, nullptr) << GetWindowSystemErrorText();
  // The shape belongs to the window under the pointer, so the pointer goes over ours first, and
  // the messages this causes are handled before the shape is changed.
  probe::PutPointer(100, 100);
  Until([] { return true; });
  SetCursor(nullptr);
  EXPECT_EQ(probe::PointerShape(), probe::Shape::None);
  SetCursor(LoadCursorA(nullptr, IDC_ARROW));
  EXPECT_EQ(probe::PointerShape(), probe::Shape::Arrow);
  DestroyWindow(hwnd);
}

TEST_F(WindowsSource, AMinimizedOrCoveredWindowIsNotSeen) {
  HWND hwnd = FramedWindow();
  ASSERT_NE(hwnd, nullptr) << GetWindowSystemErrorText();
  const probe::Handle native = NativeWindowFromHwnd(hwnd);
  EXPECT_TRUE(IsWindowSeen(hwnd));
  probe::Minimize(native);
  // Minimizing, restoring and covering may take the system a while, so each step waits for its
  // answer before the next begins.
  EXPECT_TRUE(Until([&] { return !IsWindowSeen(hwnd); })) << "minimized";
  probe::Restore(native);
  EXPECT_TRUE(Until([&] { return IsWindowSeen(hwnd) == TRUE; })) << "restored";
  // The host opens at the screen's corner with a client area of 800 by 600, which reaches well
  // past the framed window, whose client area ends at 370,260.
  const probe::Handle over = probe::MakeHost(800, 600);
  EXPECT_TRUE(Until([&] { return !IsWindowSeen(hwnd); })) << "covered";
  probe::Destroy(over);
  EXPECT_TRUE(Until([&] { return IsWindowSeen(hwnd) == TRUE; })) << "uncovered";
  DestroyWindow(hwnd);
}

// Last, after the cases above: once a window is lent, every later window over the screen goes
// into it.
class LentWindow : public WindowsSource {};

TEST_F(LentWindow, OneThatIsGoneFailsTheWindowWithAReason) {
  const probe::Handle host = probe::MakeHost(200, 150);
  ASSERT_NE(host, 0u);
  // The number is taken while the host exists and keeps naming it afterwards.
  const std::string id = probe::DecimalId(host);
  probe::Destroy(host);
  // Lending accepts the number of a window that is gone; the failure comes when a window is to be
  // made in it.
  ASSERT_TRUE(LendHostWindow(id.c_str()));
  EXPECT_EQ(ScreenWindow(), nullptr);
  EXPECT_STREQ(GetWindowSystemErrorText(), "the window the host lent is gone");
}

TEST_F(LentWindow, HoldsTheShowAsADisabledChildThatFollowsItsSizeAndClosesWhenItGoes) {
  const probe::Handle host = probe::MakeHost(300, 200);
  ASSERT_NE(host, 0u);
  ASSERT_TRUE(LendHostWindow(probe::DecimalId(host).c_str()));
  HWND hwnd = ScreenWindow();
  ASSERT_NE(hwnd, nullptr) << GetWindowSystemErrorText();
  const probe::Handle native = NativeWindowFromHwnd(hwnd);
  probe::Facts f = probe::FactsOf(native);
  // A disabled window gets no mouse or keyboard input of its own.
  EXPECT_TRUE(f.child && f.visible && f.disabled);
  EXPECT_EQ(f.parent, host);
  // ScreenWindow asked for the whole screen, but the lent window's client area decides the size.
  EXPECT_EQ(f.clientWidth, 300);
  EXPECT_EQ(f.clientHeight, 200);
  RECT client{};
  GetClientRect(hwnd, &client);
  EXPECT_EQ(client.right, 300);
  EXPECT_EQ(client.bottom, 200);
  EXPECT_TRUE(DrawsIntoNativePreview());

  probe::ResizeHost(host, 360, 240);
  // Waits until our own size has followed; the native child is then read once and must already
  // match.
  ASSERT_TRUE(Until([&] {
    GetClientRect(hwnd, &client);
    return client.right == 360 && client.bottom == 240;
  }));
  f = probe::FactsOf(native);
  EXPECT_EQ(f.clientWidth, 360);
  EXPECT_EQ(f.clientHeight, 240);

  // Forgets earlier messages, so the one close counted below comes from the host's end.
  g_seen.clear();
  probe::Destroy(host);
  // Destroying the host takes the native child with it. Ours hears of that as a WM_CLOSE, and its
  // default handling destroys it.
  ASSERT_TRUE(Until([&] { return !IsWindow(hwnd); }));
  EXPECT_TRUE(Take(hwnd, {WM_CLOSE}).size() == 1u);
  EXPECT_FALSE(DrawsIntoNativePreview());
}

}  // namespace
