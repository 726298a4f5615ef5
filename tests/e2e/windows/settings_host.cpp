// What the Screen Saver Settings do with a saver: a window of their own, and the saver started
// with that window's handle, either for the little preview in it or for the saver's settings
// dialog over it. Each fault is one line "FAIL: ..." on stderr and status 1.
//   settings_host.exe /p SAVER STOPFILE
//     Prints "area X Y W H" (the window's client area on the screen) once a visible child window
//     of the saver's fills it, keeps the window until STOPFILE exists, then destroys it and
//     prints "ended STATUS" once the saver has ended.
//   settings_host.exe /c SAVER
//     Waits for the saver's dialog, which the window must own and which must disable it while it
//     is open, prints "dialog", closes the dialog and prints "ended STATUS" once the saver has
//     ended and the window is enabled again.
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <string>

namespace {

int Fail(const char* what) {
  std::fprintf(stderr, "FAIL: %s\n", what);
  return 1;
}

// Handles the window's messages for up to `ms` milliseconds, or until `done` says so.
template <typename Done>
bool PumpUntil(DWORD ms, Done done) {
  const DWORD start = GetTickCount();
  while (GetTickCount() - start < ms) {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    if (done()) return true;
    Sleep(20);
  }
  return false;
}

DWORD ProcessOf(HWND window) {
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  return process;
}

// The saver's window in `host`: a child of it whose process is the saver's.
HWND SaverChild(HWND host, DWORD saver) {
  for (HWND child = GetWindow(host, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
    if (ProcessOf(child) == saver) return child;
  }
  return nullptr;
}

// A visible top-level window of the saver's.
HWND SaverWindow(DWORD saver) {
  struct Search {
    DWORD saver;
    HWND found;
  } search{saver, nullptr};
  EnumWindows(
      [](HWND window, LPARAM data) -> BOOL {
        auto* s = reinterpret_cast<Search*>(data);
        if (ProcessOf(window) != s->saver || !IsWindowVisible(window)) return TRUE;
        s->found = window;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

bool Ended(HANDLE process) { return WaitForSingleObject(process, 0) == WAIT_OBJECT_0; }

// Waits for the saver to end after its host did its part; prints its status.
int ReportEnd(HANDLE saver, const char* what) {
  if (!PumpUntil(10000, [&] { return Ended(saver); })) {
    TerminateProcess(saver, 1);
    std::fprintf(stderr, "FAIL: the saver still runs 10 s after %s\n", what);
    return 1;
  }
  DWORD status = 1;
  GetExitCodeProcess(saver, &status);
  std::printf("ended %lu\n", status);
  return 0;
}

int Preview(HWND host, const PROCESS_INFORMATION& saver, const wchar_t* stopFile) {
  HWND child = nullptr;
  const bool appeared = PumpUntil(20000, [&] {
    child = SaverChild(host, saver.dwProcessId);
    return child != nullptr || Ended(saver.hProcess);
  });
  if (!appeared || child == nullptr)
    return Fail(appeared ? "the saver ended without a window in the host's" : "no window of the saver's in the host's");
  RECT hostArea, childArea;
  GetClientRect(host, &hostArea);
  // Until the saver has sized its window to the host's and shown it.
  PumpUntil(5000, [&] {
    GetWindowRect(child, &childArea);
    MapWindowPoints(HWND_DESKTOP, host, reinterpret_cast<POINT*>(&childArea), 2);
    return EqualRect(&childArea, &hostArea) && IsWindowVisible(child);
  });
  if (!EqualRect(&childArea, &hostArea)) {
    std::fprintf(stderr, "FAIL: the saver's window is at %ld,%ld-%ld,%ld, the host's area 0,0-%ld,%ld\n", childArea.left,
                 childArea.top, childArea.right, childArea.bottom, hostArea.right, hostArea.bottom);
    return 1;
  }
  if ((GetWindowLongW(child, GWL_STYLE) & WS_CHILD) == 0 || !IsWindowVisible(child))
    return Fail("the saver's window is no visible child window");
  POINT origin{0, 0};
  ClientToScreen(host, &origin);
  std::printf("area %ld %ld %ld %ld\n", origin.x, origin.y, hostArea.right, hostArea.bottom);
  std::fflush(stdout);

  const bool stop = PumpUntil(60000, [&] { return GetFileAttributesW(stopFile) != INVALID_FILE_ATTRIBUTES || Ended(saver.hProcess); });
  if (Ended(saver.hProcess)) return Fail("the saver ended while its host window lived");
  if (!stop) return Fail("nobody asked the host to close");
  DestroyWindow(host);
  return ReportEnd(saver.hProcess, "its host window went");
}

int Settings(HWND host, const PROCESS_INFORMATION& saver) {
  HWND dialog = nullptr;
  PumpUntil(20000, [&] {
    dialog = SaverWindow(saver.dwProcessId);
    return dialog != nullptr || Ended(saver.hProcess);
  });
  if (dialog == nullptr) return Fail("the saver showed no dialog");
  if (GetWindow(dialog, GW_OWNER) != host) return Fail("the host window does not own the dialog");
  if (IsWindowEnabled(host)) return Fail("the host window is enabled while the dialog is open");
  std::printf("dialog\n");
  std::fflush(stdout);
  PostMessageW(dialog, WM_CLOSE, 0, 0);
  if (ReportEnd(saver.hProcess, "its dialog was closed") != 0) return 1;
  if (!IsWindowEnabled(host)) return Fail("the host window stays disabled after the dialog");
  return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  const std::wstring mode = argc >= 3 ? argv[1] : L"";
  if (!((mode == L"/p" && argc == 4) || (mode == L"/c" && argc == 3)))
    return Fail("usage: settings_host.exe /p SAVER STOPFILE | /c SAVER");
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = DefWindowProcW;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  windowClass.lpszClassName = L"SettingsHost";
  if (RegisterClassW(&windowClass) == 0) return Fail("cannot register the window class");
  // As large as the Settings' picture of a monitor, where a screen shot can find it.
  HWND host = CreateWindowExW(0, L"SettingsHost", L"Settings host", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 40, 40,
                              304, 228, nullptr, nullptr, windowClass.hInstance, nullptr);
  if (host == nullptr) return Fail("cannot make the host window");
  PumpUntil(200, [] { return false; });

  // As the Settings write it: "/p 1234" for the preview, "/c:1234" for the dialog.
  const std::wstring window = std::to_wstring(reinterpret_cast<std::uintptr_t>(host));
  std::wstring command = L"\"" + std::wstring(argv[2]) + L"\" " + (mode == L"/p" ? L"/p " : L"/c:") + window;
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION saver{};
  if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &saver))
    return Fail("cannot start the saver");
  const int status = mode == L"/p" ? Preview(host, saver, argv[3]) : Settings(host, saver);
  if (status != 0 && !Ended(saver.hProcess)) TerminateProcess(saver.hProcess, 1);
  return status;
}
