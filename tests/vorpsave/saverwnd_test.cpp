// When the saver ends: any key or button at once, the third real mouse movement and a switch to
// another program once the show runs; the system's own commands never.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/win/keyboard.h"
#include "platform/win/message_queue.h"
#include "platform/win/window.h"
#include "shell_fixture.h"
#include "vorpsave/game/gamewnd.h"
#include "vorpsave/shell/saverwnd.h"

namespace {

using SaverWndTest = ShellTest;

TEST_F(SaverWndTest, AnyKeyOrButtonClosesAtOnceEvenBeforeTheShowStarts) {
  struct Case {
    const char* name;
    std::function<void(ScriptedEvents&)> act;
  };
  const Case cases[] = {
      {"letter", [](ScriptedEvents& e) { e.TypeKey('A'); }},
      {"escape", [](ScriptedEvents& e) { e.TypeKey(VK_ESCAPE); }},
      {"alt", [](ScriptedEvents& e) { e.PressKey(VK_MENU); }},
      {"f10", [](ScriptedEvents& e) { e.TypeKey(VK_F10); }},
      {"left", [](ScriptedEvents& e) { e.PressButton(MouseButton::Left); }},
      {"right", [](ScriptedEvents& e) { e.PressButton(MouseButton::Right); }},
      {"middle", [](ScriptedEvents& e) { e.PressButton(MouseButton::Middle); }},
  };
  for (const Case& c : cases) {
    // Drain sets this flag but never clears it, so without the reset a quit from the case before
    // would pass for this one.
    quitSeen = false;
    OpenSaver();
    // Takes the messages of the opening out first, so that what closes the window is the input
    // alone.
    Drain();
    c.act(events);
    Drain();
    ASSERT_FALSE(SaverOpen()) << c.name;
    ASSERT_TRUE(quitSeen) << c.name;
    ASSERT_EQ(quitCode, 0) << c.name;
    // Everything is released whichever input was used, so the next case begins with nothing held
    // down. Drain returns as soon as it meets the quit, and the one after the releases also works
    // off what was queued behind it.
    events.ReleaseKey(VK_MENU);
    events.ReleaseButton(MouseButton::Left);
    events.ReleaseButton(MouseButton::Right);
    events.ReleaseButton(MouseButton::Middle);
    Drain();
  }
  // The show was never started, and every window's destruction stopped it.
  EXPECT_EQ(show.log, "stop stop stop stop stop stop stop ");
}

TEST_F(SaverWndTest, TheThirdRealMovementWhileTheShowRunsCloses) {
  struct Case {
    const char* name;
    std::vector<POINT> beforeStart;
    std::vector<POINT> afterStart;
    bool open;
  };
  // A movement counts when the position differs from the last one in x or y, and the third closes.
  // In the repeats case (10,10) counts one, its repeat nothing, (500,400) two and its repeat
  // nothing, so the saver stays open.
  const Case cases[] = {
      {"two moves", {}, {{10, 10}, {20, 20}}, true},
      {"three moves", {}, {{10, 10}, {20, 20}, {30, 30}}, false},
      {"one coordinate is enough", {}, {{500, 401}, {501, 401}, {501, 402}}, false},
      {"repeats count for nothing", {}, {{10, 10}, {10, 10}, {500, 400}, {500, 400}}, true},
      {"back to the start is a move", {}, {{10, 10}, {500, 400}, {10, 10}}, false},
      {"moves before the start do not count",
       {{1, 1}, {2, 2}, {3, 3}, {4, 4}},
       {{5, 5}, {6, 6}},
       true},
  };
  for (const Case& c : cases) {
    // The starting point is fixed because the cases build on it: (500,401) is a movement in y only
    // from here.
    events.SetPointer(500, 400);
    OpenSaver();
    Drain();  // shown under the pointer: one message with where it already was
    for (POINT p : c.beforeStart) {
      events.MoveMouse(p.x, p.y);
      Drain();
    }
    // Four early movements have not closed the window. They must not be carried over either: with
    // the two made after the start they would come to six.
    ASSERT_TRUE(SaverOpen()) << c.name;
    Turn();  // starts the show
    ASSERT_TRUE(saver->IsShowRunning()) << c.name;
    for (POINT p : c.afterStart) {
      events.MoveMouse(p.x, p.y);
      Turn();
    }
    ASSERT_EQ(SaverOpen(), c.open) << c.name;
    if (SaverOpen()) {
      // A saver that has closed has deleted itself, so `saver` may be used only while the window
      // exists.
      saver->DestroyWindow();
    }
    Drain();
  }
}

TEST_F(SaverWndTest, SwitchingAwayClosesOnlyOnceTheShowRuns) {
  OpenSaver();
  Drain();
  events.SwitchAway();
  Drain();
  EXPECT_TRUE(SaverOpen());

  // The window has to be active again for the second switch to take anything away from it; the
  // tick in Turn is what makes that switch count.
  events.SwitchTo(hwnd);
  Turn();
  events.SwitchAway();
  Drain();
  EXPECT_FALSE(SaverOpen());
}

TEST_F(SaverWndTest, DeactivationMessagesEachAskForACloseOnceTheShowRuns) {
  OpenSaver();
  Turn();
  const struct {
    UINT message;
    WPARAM wParam;
    // The number of WM_CLOSE messages the message should leave in the queue. The state is in the
    // low word of wParam: MAKEWPARAM(WA_INACTIVE, 1) is 65536, which is not WA_INACTIVE as a whole
    // but is in its low word.
    int closes;
  } cases[] = {
      {WM_ACTIVATE, WA_INACTIVE, 1},
      {WM_ACTIVATE, WA_ACTIVE, 0},
      {WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, 1), 1},  // minimised and inactive
      {WM_ACTIVATEAPP, FALSE, 1},
      {WM_ACTIVATEAPP, TRUE, 0},
  };
  for (const auto& c : cases) {
    // The handler runs inside SendMessageA and only posts its close. PendingCloses removes that
    // close undelivered, so one window serves all the cases.
    SendMessageA(hwnd, c.message, c.wParam, 0);
    ASSERT_EQ(PendingCloses(), c.closes) << c.message << " " << c.wParam;
  }
  // Being made inactive is refused; being made active is not.
  EXPECT_EQ(SendMessageA(hwnd, WM_NCACTIVATE, FALSE, 0), FALSE);
  EXPECT_NE(SendMessageA(hwnd, WM_NCACTIVATE, TRUE, 0), FALSE);
}

TEST_F(SaverWndTest, SystemScreenSaveAndCloseCommandsAreSwallowed) {
  OpenSaver();
  Turn();
  // Windows keeps the low four bits of a system command for itself, so the command is found by
  // masking with 0xFFF0: SC_CLOSE | 0x2 is 0xF062 and still means SC_CLOSE, 0xF060.
  for (WPARAM command : {SC_SCREENSAVE, SC_CLOSE, SC_CLOSE | 0x2}) {
    SendMessageA(hwnd, WM_SYSCOMMAND, command, 0);
    // A close that had been posted would be delivered here and shut the window; the count below
    // catches one posted during the tick.
    Turn();
    ASSERT_TRUE(SaverOpen()) << command;
    ASSERT_EQ(PendingCloses(), 0) << command;
  }
  // A plain game window takes the system's close command as a close.
  CGameWnd plain;
  RECT rect{0, 0, 64, 48};
  ASSERT_TRUE(plain.CreateGameWindow(0, WS_POPUP, &rect, nullptr, 0, nullptr));
  // The handle is copied first because the window is gone after the command.
  HWND plainHwnd = plain.m_hWnd;
  plain.SendMessage(WM_SYSCOMMAND, SC_CLOSE);
  EXPECT_FALSE(IsWindow(plainHwnd));
}

TEST_F(SaverWndTest, ThePointerIsHiddenOverTheWindow) {
  OpenSaver();
  Turn();
  events.MoveMouse(600, 300);
  Drain();
  EXPECT_FALSE(events.CursorShown());
  // TRUE tells Windows that the cursor has been dealt with; otherwise default handling could put
  // the window class's cursor back.
  EXPECT_EQ(SendMessageA(hwnd, WM_SETCURSOR, reinterpret_cast<WPARAM>(hwnd), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)),
            TRUE);
}

}  // namespace
