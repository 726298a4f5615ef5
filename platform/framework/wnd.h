// Windows as objects: CWnd owns (or borrows) one window handle and turns the messages that reach
// it into calls of its handlers through a message map; whatever a map does not handle, or a
// handler hands on with Default(), gets the window system's default handling.
//
// A class with handlers declares DECLARE_MESSAGE_MAP() in its body and lists them in its .cpp:
//
//   BEGIN_MESSAGE_MAP(CMyWnd, CWnd)
//     ON_WM_CREATE()
//     ON_WM_KEYDOWN()
//     ON_COMMAND(ID_APP_ABOUT, OnAppAbout)   // the handler by its bare member name
//   END_MESSAGE_MAP()
//
// Each ON_WM_xxx() entry calls the member OnXxx with the arguments unpacked from the message;
// CWnd's own OnXxx versions call Default(). The map of the derived class is searched before the
// map of its base. A window without a handle (a dialog drawn by another toolkit) reaches its map
// by calling WindowProc itself, for example WindowProc(WM_COMMAND, id, 0) for a button.
#pragma once

#include "platform/framework/geometry.h"
#include "platform/framework/object.h"
#include "platform/win/messages.h"
#include "platform/win/window.h"
#include "platform/win/wintypes.h"

class CWnd;

// One message map entry: the handler is a function that unpacks the message and calls the member.
using AFX_PMSG = LRESULT (*)(CWnd* wnd, WPARAM wParam, LPARAM lParam);

struct AFX_MSGMAP_ENTRY {
  UINT nMessage;  // 0 ends the map
  UINT nCode;     // WM_COMMAND only: the notification code (high word of wParam)
  UINT nID;       // WM_COMMAND only: the command or control id (low word of wParam)
  AFX_PMSG pfn;
};

struct AFX_MSGMAP {
  const AFX_MSGMAP* (*pfnGetBaseMap)();  // null for the root of the tree
  const AFX_MSGMAP_ENTRY* lpEntries;
};

// Notification code of a clicked button; a menu or accelerator command carries the same 0.
constexpr UINT BN_CLICKED = 0;

class CWnd : public CObject {
 public:
  CWnd() = default;
  // A window still attached is destroyed with its object; its last messages then find no object
  // and get the default handling only.
  ~CWnd() override;

  HWND m_hWnd = nullptr;

  HWND GetSafeHwnd() const { return m_hWnd; }
  // The object attached to a window handle, or null when the handle has none.
  static CWnd* FromHandle(HWND hWnd);
  // The desktop window as an object, for its context; it lives as long as the program.
  static CWnd* GetDesktopWindow();

  // Creates the window, attaching it to this object before its first message (WM_CREATE goes
  // to this object's map). The class must have been registered with AfxWndProc as its window
  // procedure, as AfxRegisterWndClass does. When creation fails the object stays unattached, is
  // not handed to PostNcDestroy, and remains the caller's to delete.
  BOOL CreateEx(DWORD dwExStyle, LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, int x,
                int y, int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu,
                LPVOID lpParam = nullptr);
  virtual BOOL DestroyWindow();

  BOOL ShowWindow(int nCmdShow);
  void UpdateWindow();
  // Gives this window the keyboard focus; returns the object that had it, if any.
  CWnd* SetFocus();
  BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
  LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
  void Invalidate(BOOL bErase = TRUE);
  void GetClientRect(LPRECT lpRect) const;
  void GetWindowRect(LPRECT lpRect) const;
  void MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint = TRUE);
  DWORD GetStyle() const;
  // Clears the bits of `dwRemove`, then sets those of `dwAdd`; FALSE when the style is unchanged.
  BOOL ModifyStyle(DWORD dwRemove, DWORD dwAdd);
  HMENU GetMenu() const;
  BOOL SetMenu(HMENU hMenu);
  void DrawMenuBar();

  // Every message for this window comes through here: the message map first, then
  // DefWindowProc. After WM_NCDESTROY the object is detached and PostNcDestroy runs last.
  virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  // Offered every queued message before it is dispatched; TRUE consumes it.
  virtual BOOL PreTranslateMessage(MSG* pMsg);
  // Runs once the window is gone, as the very last thing done with the object; windows that own
  // themselves delete themselves here.
  virtual void PostNcDestroy();

 protected:
  virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  // The default handling of the message being handled right now.
  LRESULT Default();

  virtual const AFX_MSGMAP* GetMessageMap() const;
  static const AFX_MSGMAP* GetThisMessageMap();

  // Handlers with the default handling; derived classes list theirs in their maps.
  int OnCreate(CREATESTRUCTA* /*lpCreateStruct*/) { return static_cast<int>(Default()); }
  void OnDestroy() { Default(); }
  void OnPaint() { Default(); }
  void OnClose() { Default(); }
  void OnSize(UINT /*nType*/, int /*cx*/, int /*cy*/) { Default(); }
  void OnTimer(UINT /*nIDEvent*/) { Default(); }
  void OnActivate(UINT /*nState*/, CWnd* /*pWndOther*/, BOOL /*bMinimized*/) { Default(); }
  void OnActivateApp(BOOL /*bActive*/, DWORD /*dwThreadID*/) { Default(); }
  BOOL OnNcActivate(BOOL /*bActive*/) { return static_cast<BOOL>(Default()); }
  BOOL OnSetCursor(CWnd* /*pWnd*/, UINT /*nHitTest*/, UINT /*message*/) {
    return static_cast<BOOL>(Default());
  }
  void OnKeyDown(UINT /*nChar*/, UINT /*nRepCnt*/, UINT /*nFlags*/) { Default(); }
  void OnSysKeyDown(UINT /*nChar*/, UINT /*nRepCnt*/, UINT /*nFlags*/) { Default(); }
  void OnChar(UINT /*nChar*/, UINT /*nRepCnt*/, UINT /*nFlags*/) { Default(); }
  void OnMouseMove(UINT /*nFlags*/, CPoint /*point*/) { Default(); }
  void OnLButtonDown(UINT /*nFlags*/, CPoint /*point*/) { Default(); }
  void OnMButtonDown(UINT /*nFlags*/, CPoint /*point*/) { Default(); }
  void OnRButtonDown(UINT /*nFlags*/, CPoint /*point*/) { Default(); }
  void OnSysCommand(UINT /*nID*/, LPARAM /*lParam*/) { Default(); }

 private:
  friend LRESULT AfxWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
  void Attach(HWND hWnd);
  void Detach();
  const AFX_MSGMAP_ENTRY* FindEntry(UINT message, WPARAM wParam) const;

  bool m_bCreating = false;  // inside CreateEx: a failed creation must not reach PostNcDestroy
};

// The window procedure of every class the framework registers: finds the object of the window
// (attaching the one being created) and calls its WindowProc.
LRESULT AfxWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

// Registers (once per distinct set of arguments) a window class whose procedure is AfxWndProc
// and returns its name, which stays valid for the life of the program.
LPCSTR AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor = nullptr,
                           HBRUSH hbrBackground = nullptr, HICON hIcon = nullptr);

// ---- message map macros -------------------------------------------------------------------

#define DECLARE_MESSAGE_MAP()                                   \
 protected:                                                     \
  static const AFX_MSGMAP* GetThisMessageMap();                 \
  const AFX_MSGMAP* GetMessageMap() const override;             \
                                                                \
 private:

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                       \
  const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); } \
  const AFX_MSGMAP* theClass::GetThisMessageMap() {                                  \
    using ThisClass = theClass;                                                      \
    using TheBaseClass = baseClass;                                                  \
    static const AFX_MSGMAP_ENTRY entries[] = {

#define END_MESSAGE_MAP()                                                  \
  {0, 0, 0, nullptr}                                                       \
  }                                                                        \
  ;                                                                        \
  static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap, entries}; \
  return &messageMap;                                                      \
  }

// The handler thunk of one entry: `self` is the window as the map's own class.
#define FLARNEX_MSG_THUNK(body)                                            \
  [](CWnd* wnd_, WPARAM wParam_, LPARAM lParam_) -> LRESULT {             \
    [[maybe_unused]] ThisClass* self = static_cast<ThisClass*>(wnd_);      \
    [[maybe_unused]] WPARAM wp = wParam_;                                  \
    [[maybe_unused]] LPARAM lp = lParam_;                                  \
    body                                                                   \
  }

#define FLARNEX_ON_VOID(msg, call) {msg, 0, 0, FLARNEX_MSG_THUNK(self->call; return 0;)},

#define ON_WM_CREATE() \
  {WM_CREATE, 0, 0, FLARNEX_MSG_THUNK(return self->OnCreate(reinterpret_cast<CREATESTRUCTA*>(lp));)},
#define ON_WM_DESTROY() FLARNEX_ON_VOID(WM_DESTROY, OnDestroy())
#define ON_WM_PAINT() FLARNEX_ON_VOID(WM_PAINT, OnPaint())
#define ON_WM_CLOSE() FLARNEX_ON_VOID(WM_CLOSE, OnClose())
#define ON_WM_SIZE() \
  FLARNEX_ON_VOID(WM_SIZE, OnSize(static_cast<UINT>(wp), LOWORD(static_cast<std::uintptr_t>(lp)), HIWORD(static_cast<std::uintptr_t>(lp))))
#define ON_WM_TIMER() FLARNEX_ON_VOID(WM_TIMER, OnTimer(static_cast<UINT>(wp)))
#define ON_WM_ACTIVATE() \
  FLARNEX_ON_VOID(WM_ACTIVATE, OnActivate(LOWORD(wp), CWnd::FromHandle(reinterpret_cast<HWND>(lp)), HIWORD(wp) != 0))
#define ON_WM_ACTIVATEAPP() \
  FLARNEX_ON_VOID(WM_ACTIVATEAPP, OnActivateApp(static_cast<BOOL>(wp), static_cast<DWORD>(lp)))
#define ON_WM_NCACTIVATE() \
  {WM_NCACTIVATE, 0, 0, FLARNEX_MSG_THUNK(return self->OnNcActivate(static_cast<BOOL>(wp));)},
#define ON_WM_SETCURSOR()                                                                       \
  {WM_SETCURSOR, 0, 0,                                                                          \
   FLARNEX_MSG_THUNK(return self->OnSetCursor(CWnd::FromHandle(reinterpret_cast<HWND>(wp)),     \
                                              LOWORD(static_cast<std::uintptr_t>(lp)),          \
                                              HIWORD(static_cast<std::uintptr_t>(lp)));)},
#define FLARNEX_KEY_ARGS \
  static_cast<UINT>(wp), LOWORD(static_cast<std::uintptr_t>(lp)), HIWORD(static_cast<std::uintptr_t>(lp))
#define ON_WM_KEYDOWN() FLARNEX_ON_VOID(WM_KEYDOWN, OnKeyDown(FLARNEX_KEY_ARGS))
#define ON_WM_SYSKEYDOWN() FLARNEX_ON_VOID(WM_SYSKEYDOWN, OnSysKeyDown(FLARNEX_KEY_ARGS))
#define ON_WM_CHAR() FLARNEX_ON_VOID(WM_CHAR, OnChar(FLARNEX_KEY_ARGS))
#define ON_WM_MOUSEMOVE() FLARNEX_ON_VOID(WM_MOUSEMOVE, OnMouseMove(static_cast<UINT>(wp), CPoint(lp)))
#define ON_WM_LBUTTONDOWN() FLARNEX_ON_VOID(WM_LBUTTONDOWN, OnLButtonDown(static_cast<UINT>(wp), CPoint(lp)))
#define ON_WM_MBUTTONDOWN() FLARNEX_ON_VOID(WM_MBUTTONDOWN, OnMButtonDown(static_cast<UINT>(wp), CPoint(lp)))
#define ON_WM_RBUTTONDOWN() FLARNEX_ON_VOID(WM_RBUTTONDOWN, OnRButtonDown(static_cast<UINT>(wp), CPoint(lp)))
#define ON_WM_SYSCOMMAND() FLARNEX_ON_VOID(WM_SYSCOMMAND, OnSysCommand(static_cast<UINT>(wp), lp))

// A command by id (menu, accelerator, or a button's click); the handler takes no arguments.
#define ON_COMMAND(id, memberFxn) {WM_COMMAND, 0, static_cast<UINT>(id), FLARNEX_MSG_THUNK(self->memberFxn(); return 0;)},
#define ON_BN_CLICKED(id, memberFxn) \
  {WM_COMMAND, BN_CLICKED, static_cast<UINT>(id), FLARNEX_MSG_THUNK(self->memberFxn(); return 0;)},
