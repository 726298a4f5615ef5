/*
 * Plays the person at the screen for dialog tests: the constructor notes the calling thread and
 * starts a second one, which runs the test's steps against the first thread's windows. The steps
 * usually wait for a dialog, read its controls, then click or press keys; actions are posted or
 * injected, so the user is not held up by what they set off. When the steps return, the same
 * thread closes what is still open and destroys the windows it made, and the destructor waits for
 * that. A User must therefore be constructed on the thread that will run the dialogs.
 */
#include <windows.h>

#include <algorithm>
#include <cctype>
#include <chrono>

#include "tests/platform/framework/windows/screen_user.h"
#include "tests/support/windows/system_test_window.h"

namespace screen_user {
namespace {
HWND Handle(std::uintptr_t window) { return reinterpret_cast<HWND>(window); }

std::string Narrow(const std::wstring& text) {
  // A length of zero makes WideCharToMultiByte fail, so empty text is answered here. Otherwise the
  // first call measures and the second fills; with an explicit length, no closing NUL is written.
  if (text.empty()) return std::string();
  const int length =
      WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
  std::string narrow(static_cast<std::size_t>(std::max(length, 0)), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), narrow.data(), length, nullptr, nullptr);
  return narrow;
}

std::string TextOf(HWND window) {
  // One character more than the length, for the NUL that GetWindowTextW writes; the resize then
  // cuts the string to what was really copied. Within one process this sends WM_GETTEXT, so the
  // window's thread has to be handling messages.
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return Narrow(text);
}

// COLORREF keeps red in its lowest byte, the tests want it highest: pure red 0x0000FF becomes
// 0xFF0000.
std::uint32_t Rgb(COLORREF colour) {
  return (static_cast<std::uint32_t>(GetRValue(colour)) << 16) | (static_cast<std::uint32_t>(GetGValue(colour)) << 8) |
         GetBValue(colour);
}

WORD VirtualKey(Key key) {
  switch (key) {
    case Key::Tab:
      return VK_TAB;
    case Key::Space:
      return VK_SPACE;
    case Key::Enter:
      return VK_RETURN;
    case Key::Escape:
      break;
  }
  return VK_ESCAPE;
}

INPUT KeyInput(WORD key, bool up) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = key;
  input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(key, MAPVK_VK_TO_VSC));
  input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
  return input;
}

struct Search {
  const std::wstring* caption;
  HWND found;
};

// Returning FALSE ends the enumeration at the first match. The buffer holds 255 characters and the
// NUL, so a longer caption never matches.
BOOL CALLBACK FindCaption(HWND window, LPARAM lParam) {
  auto* search = reinterpret_cast<Search*>(lParam);
  wchar_t text[256] = {};
  GetWindowTextW(window, text, 256);
  if (IsWindowVisible(window) && *search->caption == text) {
    search->found = window;
    return FALSE;
  }
  return TRUE;
}

BOOL CALLBACK CloseVisible(HWND window, LPARAM) {
  // A modal dialog disables its owner, so the test for enabled windows picks the innermost dialog.
  // Posting rather than sending keeps the user from waiting on the answer.
  if (IsWindowVisible(window) && IsWindowEnabled(window)) PostMessageW(window, WM_CLOSE, 0, 0);
  return TRUE;
}

BOOL CALLBACK AnyVisible(HWND window, LPARAM lParam) {
  if (!IsWindowVisible(window)) return TRUE;
  *reinterpret_cast<bool*>(lParam) = true;
  return FALSE;
}

LRESULT CALLBACK PlainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcW(window, message, wParam, lParam);
}

// Per thread because a window can be destroyed only by the thread that created it. MakeWindow must
// thus be called from within the steps, whose thread empties this list at its end.
thread_local std::vector<HWND> t_madeWindows;
}  // namespace

std::string Describe(const Rect& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
         std::to_string(r.bottom);
}

int TakeQuitMessage() {
  MSG message;
  // Filtering on WM_QUIT alone leaves other messages in the queue.
  return PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE) ? static_cast<int>(message.wParam) : -1;
}

// The thread id is taken here, on the caller's thread, before the new thread starts and uses it.
User::User(std::function<void(User&)> steps) : testThread_(GetCurrentThreadId()) {
  thread_ = std::thread([this, steps = std::move(steps)] {
    steps(*this);
    // Whatever is left open is closed, the innermost dialog first (the others wait disabled).
    for (int round = 0; round < 20; ++round) {
      bool open = false;
      EnumThreadWindows(testThread_, AnyVisible, reinterpret_cast<LPARAM>(&open));
      if (!open) break;
      EnumThreadWindows(testThread_, CloseVisible, 0);
      // The condition never holds, so each round gives the closed dialogs WaitFor's full five
      // seconds to go before the next look; a dialog uncovered that way is closed in the next
      // round.
      WaitFor([] { return false; });
    }
    for (HWND window : t_madeWindows) DestroyWindow(window);
  });
}

// Joining handles no messages, so the test's dialogs should have ended by now: a step still
// sending to one of their windows would get no answer.
User::~User() { thread_.join(); }

// Empties the queue without blocking. Windows from MakeWindow belong to this thread, and messages
// sent to them by the test's thread are delivered only while this one looks for messages.
void User::Serve() const {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

bool User::WaitFor(const std::function<bool()>& done) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!done()) {
    if (std::chrono::steady_clock::now() > until) return false;
    Serve();
    // Sleeps until a message arrives, but for 10 ms at most, since a change in the test's windows
    // does not wake this thread and has to be polled for.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
  }
  return true;
}

std::uintptr_t User::WaitForDialog(const std::string& caption) {
  // Widened character by character, which suits ASCII captions.
  std::wstring wide(caption.begin(), caption.end());
  HWND found = nullptr;
  WaitFor([&] {
    // Fresh on every try, so a window found earlier and gone since is not reported.
    Search search{&wide, nullptr};
    EnumThreadWindows(testThread_, FindCaption, reinterpret_cast<LPARAM>(&search));
    found = search.found;
    return found && GetForegroundWindow() == found;
  });
  // Asked again because the wait may have run out with the dialog visible but not in front.
  // Injected keys go to the foreground window, so pressing them before this succeeds could reach
  // another one.
  return found && GetForegroundWindow() == found ? reinterpret_cast<std::uintptr_t>(found) : 0;
}

bool User::WaitGone(std::uintptr_t window) {
  return WaitFor([&] { return !IsWindow(Handle(window)) || !IsWindowVisible(Handle(window)); });
}

std::string User::ClassOf(std::uintptr_t window) const {
  wchar_t name[64] = {};
  GetClassNameW(Handle(window), name, 64);
  std::string narrow = Narrow(name);
  // Window class names do not depend on case, so upper case lets tests compare them as plain
  // strings.
  std::transform(narrow.begin(), narrow.end(), narrow.begin(), [](unsigned char c) { return std::toupper(c); });
  return narrow;
}

std::vector<Control> User::Controls(std::uintptr_t dialog) const {
  std::vector<Control> controls;
  // In the order of the siblings, which is the order they were made in.
  for (HWND child = GetWindow(GetWindow(Handle(dialog), GW_CHILD), GW_HWNDFIRST); child;
       child = GetWindow(child, GW_HWNDNEXT)) {
    Control control;
    control.window = reinterpret_cast<std::uintptr_t>(child);
    control.windowClass = ClassOf(control.window);
    control.text = TextOf(child);
    control.style = static_cast<unsigned long>(GetWindowLongPtrW(child, GWL_STYLE));
    control.id = GetDlgCtrlID(child);
    RECT r{};
    GetWindowRect(child, &r);
    // Treats the rectangle as two points, its top left and bottom right corners, and moves both
    // from screen coordinates to the dialog's client area.
    MapWindowPoints(nullptr, Handle(dialog), reinterpret_cast<POINT*>(&r), 2);
    control.rect = {r.left, r.top, r.right, r.bottom};
    controls.push_back(control);
  }
  return controls;
}

Rect User::WindowRect(std::uintptr_t window) const {
  RECT r{};
  GetWindowRect(Handle(window), &r);
  return {r.left, r.top, r.right, r.bottom};
}

Rect User::ClientRect(std::uintptr_t window) const {
  RECT r{};
  GetClientRect(Handle(window), &r);
  MapWindowPoints(Handle(window), nullptr, reinterpret_cast<POINT*>(&r), 2);
  return {r.left, r.top, r.right, r.bottom};
}

Rect User::DialogUnits(std::uintptr_t dialog, Rect units) const {
  RECT r{units.left, units.top, units.right, units.bottom};
  // The system measures by the dialog's own font, so the result can be held against the rectangles
  // from Controls. With base units of 8 by 16, 15,10,105,20 becomes 30,20,210,40.
  MapDialogRect(Handle(dialog), &r);
  return {r.left, r.top, r.right, r.bottom};
}

std::uintptr_t User::Owner(std::uintptr_t window) const {
  return reinterpret_cast<std::uintptr_t>(GetWindow(Handle(window), GW_OWNER));
}

bool User::Enabled(std::uintptr_t window) const { return IsWindowEnabled(Handle(window)) != FALSE; }

bool User::Checked(std::uintptr_t control) const {
  // Sent, not posted, because the answer is needed; it comes once the test's thread handles
  // messages.
  return SendMessageW(Handle(control), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

int User::FocusId() const {
  GUITHREADINFO info{};
  // GetGUIThreadInfo fails unless the size is filled in. It is used because GetFocus would tell
  // only about the calling thread's own focus.
  info.cbSize = sizeof info;
  if (!GetGUIThreadInfo(testThread_, &info) || !info.hwndFocus) return 0;
  return GetDlgCtrlID(info.hwndFocus);
}

std::vector<std::uint32_t> User::Pixels(Rect part) const {
  // Takes the size before the corner: a part from 20,30 to 120,80 asks for 100 by 50 pixels at
  // 20,30.
  return SystemWindowPixels(0, part.right - part.left, part.bottom - part.top, part.left, part.top);
}

std::uint32_t User::FaceColour() const { return Rgb(GetSysColor(COLOR_BTNFACE)); }

// Posted because the click may open another modal dialog; a sent message would not return until
// that one closed, and the user is the one to close it.
void User::Click(std::uintptr_t control) { PostMessageW(Handle(control), BM_CLICK, 0, 0); }

void User::Press(Key key, bool shift, int repeats) {
  std::vector<INPUT> inputs;
  if (shift) inputs.push_back(KeyInput(VK_SHIFT, false));
  // Runs once more than `repeats`: with 2 the key goes down three times and up once. Shift goes
  // down first and up last, and the single SendInput call keeps other input from slipping in
  // between.
  for (int i = 0; i <= repeats; ++i) inputs.push_back(KeyInput(VirtualKey(key), false));
  inputs.push_back(KeyInput(VirtualKey(key), true));
  if (shift) inputs.push_back(KeyInput(VK_SHIFT, true));
  SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

// PostQuitMessage would reach only the calling thread, so the message is posted to the test's
// thread by its id.
void User::PostQuit(int code) { PostThreadMessageW(testThread_, WM_QUIT, static_cast<WPARAM>(code), 0); }

void User::CloseButton(std::uintptr_t window) { PostMessageW(Handle(window), WM_SYSCOMMAND, SC_CLOSE, 0); }

std::uintptr_t User::MakeWindow() {
  // Registered once for the whole process, since a second registration under the same name would
  // fail. The atom then stands in for the class name when the window is created.
  static const ATOM kind = [] {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = PlainWindowProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"FlarnexTestOwner";
    return RegisterClassW(&windowClass);
  }();
  HWND window = CreateWindowExW(0, reinterpret_cast<LPCWSTR>(static_cast<ULONG_PTR>(kind)), L"Owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 400, 300, 300, 200,
                                nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
  if (window) t_madeWindows.push_back(window);
  return reinterpret_cast<std::uintptr_t>(window);
}

}  // namespace screen_user
