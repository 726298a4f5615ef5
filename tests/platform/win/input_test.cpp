/*
 * Feeds made-up pointer, button, key and focus events in through the fixture's events object and
 * checks what the windows get. Results are seen in two ways: Take drains the queue and returns the
 * messages it held, while Messages and Of look up what the window procedures were called with.
 * Several tests call Take right after MakeWindow, or clear g_received, so that messages from
 * creating the window do not mix with those under test. The activation tests also check that the
 * order of the calls is right.
 */
#include <gtest/gtest.h>

#include "platform/win/keyboard.h"
#include "window_fixture.h"

namespace {

using Input = WindowTest;

// Packs a point as mouse messages carry it, x in the low word and y in the high one: At(200, 100)
// is 0x006400C8.
LPARAM At(int x, int y) { return MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y)); }

// Empties the queue as a message loop would, but without TranslateMessage, so a key press yields
// no WM_CHAR here. Paints are left out of the result yet still dispatched: on Windows a paint
// request stays pending until its window is validated, and the loop could otherwise go on forever.
std::vector<MSG> Take() {
  std::vector<MSG> out;
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message != WM_PAINT) out.push_back(msg);
    DispatchMessageA(&msg);
  }
  return out;
}

std::vector<MSG> Only(const std::vector<MSG>& all, UINT message) {
  std::vector<MSG> out;
  for (const MSG& m : all)
    if (m.message == message) out.push_back(m);
  return out;
}

TEST_F(Input, AWindowShownUnderThePointerGetsOneMoveWithItsPosition) {
  // The pointer is in place before the window exists. The window's corner is at (100, 100), so the
  // move should say (300 - 100, 200 - 100).
  events.SetPointer(300, 200);
  HWND hwnd = MakeWindow(WS_POPUP | WS_VISIBLE, {100, 100, 500, 400});
  std::vector<MSG> moves = Only(Take(), WM_MOUSEMOVE);
  ASSERT_EQ(moves.size(), 1u);
  EXPECT_EQ(moves[0].hwnd, hwnd);
  EXPECT_EQ(moves[0].lParam, At(200, 100));  // client coordinates

  // Hidden and shown again: one more; shown away from the pointer: none.
  ShowWindow(hwnd, SW_HIDE);
  ShowWindow(hwnd, SW_SHOW);
  EXPECT_EQ(Only(Take(), WM_MOUSEMOVE).size(), 1u);
  // SetPointer only places the pointer and queues no move, unlike MoveMouse; otherwise the empty
  // results below could not hold.
  events.SetPointer(10, 10);
  MakeWindow(WS_POPUP | WS_VISIBLE, {100, 100, 500, 400});
  EXPECT_TRUE(Only(Take(), WM_MOUSEMOVE).empty());
  // Created hidden: nothing until it is shown.
  events.SetPointer(150, 150);
  HWND hidden = MakeWindow(WS_POPUP, {100, 100, 500, 400});
  EXPECT_TRUE(Only(Take(), WM_MOUSEMOVE).empty());
  ShowWindow(hidden, SW_SHOW);
  EXPECT_EQ(Only(Take(), WM_MOUSEMOVE).size(), 1u);
}

TEST_F(Input, MovesGoToTheFrontWindowUnderThePointerInClientCoordinates) {
  HWND back = MakeWindow(WS_POPUP | WS_VISIBLE, {0, 0, 800, 600});
  HWND front = MakeWindow(WS_POPUP | WS_VISIBLE, {100, 100, 300, 300});
  Take();
  // (150, 120) lies in both windows and goes to the one made last, as (50, 20). (700, 500) lies
  // only in the back one, whose corner is the origin, so its numbers stay the same.
  events.MoveMouse(150, 120);
  events.MoveMouse(700, 500);
  std::vector<MSG> moves = Only(Take(), WM_MOUSEMOVE);
  ASSERT_EQ(moves.size(), 2u);
  EXPECT_EQ(moves[0].hwnd, front);
  EXPECT_EQ(moves[0].lParam, At(50, 20));
  EXPECT_EQ(moves[1].hwnd, back);
  EXPECT_EQ(moves[1].lParam, At(700, 500));
}

TEST_F(Input, TakingAMouseMessageFirstAsksTheWindowForTheCursor) {
  HWND hwnd = MakeWindow();
  Take();
  g_received.clear();
  events.MoveMouse(5, 5);
  events.PressButton(MouseButton::Left);
  // WM_SETCURSOR goes straight to the procedure while a message is being taken. It never shows up
  // in Take's result, so the test reads the procedure's calls instead.
  Take();
  EXPECT_EQ(Messages(hwnd), (std::vector<UINT>{WM_SETCURSOR, WM_MOUSEMOVE, WM_SETCURSOR, WM_LBUTTONDOWN}));
  const Received setCursor = Of(WM_SETCURSOR)[0];
  // The low word says which part of the window was hit, the high word which mouse message caused
  // the question.
  EXPECT_EQ(LOWORD(static_cast<std::uintptr_t>(setCursor.lParam)), HTCLIENT);
  EXPECT_EQ(HIWORD(static_cast<std::uintptr_t>(setCursor.lParam)), WM_MOUSEMOVE);
  EXPECT_EQ(Of(WM_LBUTTONDOWN)[0].wParam & MK_LBUTTON, MK_LBUTTON);
}

TEST_F(Input, ButtonsGiveTheirMessages) {
  MakeWindow();
  Take();
  events.MoveMouse(40, 30);
  for (MouseButton b : {MouseButton::Left, MouseButton::Right, MouseButton::Middle}) {
    events.PressButton(b);
    events.ReleaseButton(b);
  }
  std::vector<UINT> seen;
  for (const MSG& m : Take()) {
    seen.push_back(m.message);
    if (m.message != WM_MOUSEMOVE) {
      ASSERT_EQ(m.lParam, At(40, 30)) << "message " << m.message;
    }
  }
  EXPECT_EQ(seen, (std::vector<UINT>{WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_RBUTTONDOWN, WM_RBUTTONUP,
                                     WM_MBUTTONDOWN, WM_MBUTTONUP}));
}

TEST_F(Input, KeysWithAltAreSystemKeys) {
  struct Case {
    const char* name;
    std::vector<int> held;
    int key;
    UINT expected;
  };
  const Case cases[] = {
      {"plain letter", {}, 'X', WM_KEYDOWN},
      {"escape", {}, VK_ESCAPE, WM_KEYDOWN},
      {"an unnamed key", {}, VK_OTHER, WM_KEYDOWN},
      {"Alt+letter", {VK_MENU}, 'X', WM_SYSKEYDOWN},
      {"Alt alone", {}, VK_MENU, WM_SYSKEYDOWN},
      {"F10", {}, VK_F10, WM_SYSKEYDOWN},
      {"Shift+letter", {VK_SHIFT}, 'X', WM_KEYDOWN},
      {"Control+Alt+letter", {VK_CONTROL, VK_MENU}, 'X', WM_KEYDOWN},
  };
  HWND hwnd = MakeWindow();
  Take();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The modifiers are pressed and drained first, so that exactly one message is left for the key
    // under test.
    for (int vk : c.held) events.PressKey(vk);
    Take();
    events.PressKey(c.key);
    std::vector<MSG> got = Take();
    ASSERT_EQ(got.size(), 1u);
    ASSERT_EQ(got[0].hwnd, hwnd);
    ASSERT_EQ(got[0].message, c.expected);
    ASSERT_EQ(got[0].wParam, static_cast<WPARAM>(c.key));
    // Everything held is let go again, or a modifier would leak into the next case.
    events.ReleaseKey(c.key);
    for (int vk : c.held) events.ReleaseKey(vk);
    Take();
  }
}

TEST_F(Input, KeyStateFollowsTheKeyboardAndTheTest) {
  // The top bit of the result means the key is down, which makes it negative. Testing the sign
  // leaves the low bit out of account.
  EXPECT_GE(GetAsyncKeyState(VK_UP), 0);
  events.PressKey(VK_UP);
  EXPECT_LT(GetAsyncKeyState(VK_UP), 0);
  events.ReleaseKey(VK_UP);
  EXPECT_GE(GetAsyncKeyState(VK_UP), 0);
  SetTestKeyState(VK_CONTROL, true);
  EXPECT_LT(GetAsyncKeyState(VK_CONTROL), 0);
  EXPECT_GE(GetAsyncKeyState(VK_SHIFT), 0);
  ClearTestKeyState();
  EXPECT_GE(GetAsyncKeyState(VK_CONTROL), 0);
  // Codes off either end, -1 and VK_COUNT, read as a key that is up.
  EXPECT_EQ(GetAsyncKeyState(-1), 0);
  EXPECT_EQ(GetAsyncKeyState(VK_COUNT), 0);
}

TEST_F(Input, SwitchingAwayDeactivatesTheWindowThenTheProgram) {
  HWND hwnd = MakeWindow();
  Take();
  g_received.clear();
  events.SwitchAway();
  EXPECT_EQ(GetActiveWindow(), nullptr);
  Take();
  EXPECT_EQ(Messages(hwnd), (std::vector<UINT>{WM_NCACTIVATE, WM_ACTIVATE, WM_ACTIVATEAPP, WM_KILLFOCUS}));
  EXPECT_EQ(Of(WM_NCACTIVATE)[0].wParam, static_cast<WPARAM>(FALSE));
  EXPECT_EQ(LOWORD(Of(WM_ACTIVATE)[0].wParam), WA_INACTIVE);
  EXPECT_EQ(Of(WM_ACTIVATEAPP)[0].wParam, static_cast<WPARAM>(FALSE));

  g_received.clear();
  events.SwitchTo(hwnd);
  // Coming back runs the other way round, the program before the window. No Take comes in between,
  // so SwitchTo itself delivers these calls.
  EXPECT_EQ(Messages(hwnd), (std::vector<UINT>{WM_ACTIVATEAPP, WM_NCACTIVATE, WM_ACTIVATE, WM_SETFOCUS}));
  EXPECT_EQ(Of(WM_ACTIVATEAPP)[0].wParam, static_cast<WPARAM>(TRUE));
  EXPECT_EQ(GetActiveWindow(), hwnd);
}

TEST_F(Input, ActivatingAnotherWindowDeactivatesTheFirst) {
  HWND first = MakeWindow();
  HWND second = MakeWindow();
  EXPECT_EQ(GetActiveWindow(), second);
  // Holds activations as well as deactivations. Nothing is cleared beforehand, because the counts
  // cover both creations.
  const std::vector<Received> deactivations = Of(WM_ACTIVATE);
  ASSERT_EQ(deactivations.size(), 3u);  // first active, first inactive, second active
  EXPECT_EQ(deactivations[1].hwnd, first);
  EXPECT_EQ(LOWORD(deactivations[1].wParam), WA_INACTIVE);
  // The program stayed active throughout: only one WM_ACTIVATEAPP, when it began.
  EXPECT_EQ(Of(WM_ACTIVATEAPP).size(), 1u);
}

TEST_F(Input, TheCursorIsTheClassCursorUntilTheWindowHidesIt) {
  WNDCLASSA cls{};
  cls.lpfnWndProc = DefWindowProcA;
  cls.lpszClassName = "WithCrossCursor";
  cls.hCursor = LoadCursorA(nullptr, IDC_CROSS);
  RegisterClassA(&cls);
  HWND hwnd = CreateWindowExA(0, "WithCrossCursor", "", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, nullptr, nullptr,
                              nullptr, nullptr);
  ASSERT_NE(hwnd, nullptr);
  // The class cursor is set by DefWindowProcA when it answers WM_SETCURSOR, which needs a mouse
  // message to be taken.
  events.MoveMouse(10, 10);
  Take();
  EXPECT_EQ(events.ShownCursor(), LoadCursorA(nullptr, IDC_CROSS));
  EXPECT_TRUE(events.CursorShown());
  SetCursor(nullptr);
  EXPECT_FALSE(events.CursorShown());
  // A shape is set again first, so that the next check fails to show a cursor because of the count
  // and not because there is no shape.
  SetCursor(LoadCursorA(nullptr, IDC_ARROW));
  // ShowCursor returns the new count: from 0 down to -1, which hides the cursor, and back up to 0,
  // which shows it.
  EXPECT_EQ(ShowCursor(FALSE), -1);
  EXPECT_FALSE(events.CursorShown());
  EXPECT_EQ(ShowCursor(TRUE), 0);
  EXPECT_TRUE(events.CursorShown());
}

}  // namespace
