// Windows as objects over the scripted window system: the message map, the default handling,
// attaching during creation, and the end of a window's life.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/framework/winapp.h"
#include "platform/framework/wnd.h"
#include "platform/win/event_source.h"
#include "platform/win/message_queue.h"
#include "platform/win/window.h"

namespace {

// Handlers append here in the order they run, so a test can compare whole sequences. It is shared
// by every window of the file, and the fixture clears it before each test.
std::vector<std::string> g_log;

class CBaseWnd : public CWnd {
 protected:
  void OnKeyDown(UINT nChar, UINT, UINT) { g_log.push_back("base key " + std::to_string(nChar)); }
  void OnPaint() { g_log.push_back("base paint"); }
  void OnOpen() { g_log.push_back("base open"); }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CBaseWnd, CWnd)
  ON_WM_KEYDOWN()
  ON_WM_PAINT()
  ON_COMMAND(100, OnOpen)
END_MESSAGE_MAP()

// Overrides one handler of its base and adds commands of its own; creation may be refused.
class CTestWnd : public CBaseWnd {
 public:
  // What OnCreate answers once the base has accepted. -1 refuses the window, 0 lets it be made.
  int createResult = 0;
  bool swallowClose = false;
  bool ownsItself = false;
  // Set to true by the destructor when not null, so the flag it points to must outlive the object.
  bool* destroyed = nullptr;
  HWND handleAtCreate = nullptr;

  ~CTestWnd() override {
    if (destroyed != nullptr) {
      *destroyed = true;
    }
  }

  // A WS_POPUP window has no border or caption, so its client area is the full 100 x 50 that a
  // test reads back.
  BOOL Create() {
    LPCSTR cls = AfxRegisterWndClass(0);
    return CreateEx(0, cls, "test", WS_POPUP, 0, 0, 100, 50, nullptr, nullptr);
  }

 protected:
  // The base runs first and its refusal wins. Otherwise createResult decides.
  int OnCreate(CREATESTRUCTA* cs) {
    handleAtCreate = m_hWnd;
    g_log.push_back(std::string("create ") + cs->lpszName);
    return CBaseWnd::OnCreate(cs) == -1 ? -1 : createResult;
  }
  void OnPaint() {
    g_log.push_back("paint");
    CBaseWnd::OnPaint();
  }
  void OnClose() {
    g_log.push_back("close");
    if (!swallowClose) {
      CBaseWnd::OnClose();
    }
  }
  void OnSave() { g_log.push_back("save"); }
  void OnClicked() { g_log.push_back("clicked"); }
  // With ownsItself the object must come from new, and nothing may touch a member after the
  // delete, which is why the log entry is made first.
  void PostNcDestroy() override {
    g_log.push_back("post nc destroy");
    if (ownsItself) {
      delete this;
    }
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTestWnd, CBaseWnd)
  ON_WM_CREATE()
  ON_WM_PAINT()
  ON_WM_CLOSE()
  ON_COMMAND(101, OnSave)
  ON_BN_CLICKED(102, OnClicked)
END_MESSAGE_MAP()

class WndTest : public ::testing::Test {
 protected:
  void SetUp() override { g_log.clear(); }
  ScriptedEvents events;
};

TEST_F(WndTest, MessageMapPrefersTheDerivedHandlerAndFallsBackToTheBase) {
  CTestWnd wnd;  // no window: a toolkit-drawn dialog reaches its map the same way
  // WM_PAINT finds CTestWnd's own entry, whose handler calls the base itself, hence two log lines.
  // WM_KEYDOWN has no entry there, so the search goes on to CBaseWnd's map, which logs 'A' as 65.
  wnd.WindowProc(WM_PAINT, 0, 0);
  wnd.WindowProc(WM_KEYDOWN, 'A', 1);
  EXPECT_EQ(g_log, (std::vector<std::string>{"paint", "base paint", "base key 65"}));
}

TEST_F(WndTest, CommandsAreMatchedByIdAndNotificationCode) {
  struct Case {
    WPARAM wParam;
    std::vector<std::string> expected;
  };
  // The low word of wParam is the id and the high word the notification code. A plain 102 carries
  // code 0, which is BN_CLICKED, while MAKEWPARAM(102, 5) has the same id with code 5 and so
  // matches no entry.
  const Case cases[] = {
      {100, {"base open"}},
      {101, {"save"}},
      {102, {"clicked"}},
      {103, {}},                      // nobody handles it
      {MAKEWPARAM(102, 5), {}},       // another notification of the same control
  };
  for (const Case& c : cases) {
    g_log.clear();
    CTestWnd wnd;
    ASSERT_EQ(wnd.WindowProc(WM_COMMAND, c.wParam, 0), 0);
    ASSERT_EQ(g_log, c.expected) << "wParam " << c.wParam;
  }
}

TEST_F(WndTest, CreationAttachesBeforeTheFirstMessage) {
  CTestWnd wnd;
  ASSERT_TRUE(wnd.Create());
  EXPECT_NE(wnd.m_hWnd, nullptr);
  // OnCreate noted m_hWnd while CreateEx was still running, so equality here means the handle was
  // attached before WM_CREATE was handled.
  EXPECT_EQ(wnd.handleAtCreate, wnd.m_hWnd);
  EXPECT_EQ(CWnd::FromHandle(wnd.m_hWnd), &wnd);
  EXPECT_EQ(g_log.front(), "create test");
  RECT rc{};
  wnd.GetClientRect(&rc);
  EXPECT_EQ(rc.right - rc.left, 100);
  EXPECT_EQ(rc.bottom - rc.top, 50);
}

TEST_F(WndTest, RefusedCreationLeavesTheObjectToTheCaller) {
  bool destroyed = false;
  auto* wnd = new CTestWnd;
  wnd->createResult = -1;
  wnd->ownsItself = true;
  wnd->destroyed = &destroyed;
  // ownsItself is set, so a call to PostNcDestroy would delete the object and the delete below
  // would be a second one. A refused creation must therefore skip that call.
  EXPECT_FALSE(wnd->Create());
  EXPECT_FALSE(destroyed);  // not deleted behind the caller's back
  EXPECT_EQ(wnd->m_hWnd, nullptr);
  EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "post nc destroy"), 0);
  delete wnd;
  EXPECT_TRUE(destroyed);
}

TEST_F(WndTest, DefaultCloseDestroysAndASelfOwnedWindowDeletesItselfLast) {
  CWinApp app("test");
  bool destroyed = false;
  auto* wnd = new CTestWnd;
  wnd->ownsItself = true;
  wnd->destroyed = &destroyed;
  ASSERT_TRUE(wnd->Create());
  // Copied out now, because wnd points to a deleted object once the loop has run.
  HWND hwnd = wnd->m_hWnd;
  app.m_pMainWnd = wnd;
  ASSERT_TRUE(PostMessageA(hwnd, WM_CLOSE, 0, 0));
  // The posted WM_CLOSE is handled only in these turns: OnClose hands on to the base, the default
  // destroys the window, and PostNcDestroy deletes the object.
  RunMessageLoopTurns(10);
  EXPECT_TRUE(destroyed);
  EXPECT_FALSE(IsWindow(hwnd));
  EXPECT_EQ(CWnd::FromHandle(hwnd), nullptr);
  EXPECT_EQ(app.m_pMainWnd, nullptr);
  EXPECT_EQ(g_log.back(), "post nc destroy");
}

TEST_F(WndTest, AHandlerThatDoesNotHandOnKeepsTheDefaultAway) {
  CTestWnd wnd;
  wnd.swallowClose = true;
  ASSERT_TRUE(wnd.Create());
  // SendMessage returns after the handler has run, so no loop turns are needed before looking.
  wnd.SendMessage(WM_CLOSE);
  EXPECT_TRUE(IsWindow(wnd.m_hWnd));
  EXPECT_EQ(g_log.back(), "close");
}

TEST_F(WndTest, AnObjectDestroyedFirstTakesItsWindowAlong) {
  HWND hwnd = nullptr;
  {
    // CTestWnd's destructor destroys no window itself, so the end of this scope tests what its
    // base classes do.
    CTestWnd wnd;
    ASSERT_TRUE(wnd.Create());
    hwnd = wnd.m_hWnd;
  }
  EXPECT_FALSE(IsWindow(hwnd));
  EXPECT_EQ(CWnd::FromHandle(hwnd), nullptr);
}

TEST_F(WndTest, ClassesAreRegisteredOncePerSetOfArguments) {
  LPCSTR a = AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW);
  LPCSTR b = AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW);
  LPCSTR c = AfxRegisterWndClass(CS_HREDRAW);
  ASSERT_NE(a, nullptr);
  // This compares addresses, not text: the second call must hand back the very same name.
  EXPECT_EQ(a, b);
  EXPECT_STRNE(a, c);
  WNDCLASSA info{};
  ASSERT_TRUE(GetClassInfoA(AfxGetInstanceHandle(), a, &info));
  EXPECT_EQ(info.lpfnWndProc, &AfxWndProc);
  EXPECT_EQ(info.style, CS_HREDRAW | CS_VREDRAW);
}

}  // namespace
