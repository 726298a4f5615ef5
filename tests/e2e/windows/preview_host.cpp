// What the Screen Saver Settings do for their little preview: a window of their own, the saver
// started with /p and that window's handle, a child window of the saver's in it, and the saver
// ending when the window goes.
//   preview_host.exe SAVER STOPFILE
// Prints "area X Y W H" (the window's client area on the screen) once the saver's child window
// fills it, keeps the window until STOPFILE exists, then destroys it and prints "ended STATUS"
// once the saver has ended. Each fault is one line "FAIL: ..." on stderr and status 1.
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

// The saver's window in `host`: a child of it whose process is the saver's.
HWND SaverChild(HWND host, DWORD saver) {
  for (HWND child = GetWindow(host, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
    DWORD process = 0;
    GetWindowThreadProcessId(child, &process);
    if (process == saver) return child;
  }
  return nullptr;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 3) return Fail("usage: preview_host.exe SAVER STOPFILE");
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = DefWindowProcW;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  windowClass.lpszClassName = L"PreviewHost";
  if (RegisterClassW(&windowClass) == 0) return Fail("cannot register the window class");
  // As large as the settings' picture of a monitor, where the screen shot can find it.
  HWND host = CreateWindowExW(0, L"PreviewHost", L"Preview host", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 40, 40,
                              304, 228, nullptr, nullptr, windowClass.hInstance, nullptr);
  if (host == nullptr) return Fail("cannot make the host window");
  PumpUntil(200, [] { return false; });

  std::wstring command = L"\"" + std::wstring(argv[1]) + L"\" /p " +
                         std::to_wstring(reinterpret_cast<std::uintptr_t>(host));
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION saver{};
  if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &saver))
    return Fail("cannot start the saver");

  HWND child = nullptr;
  const bool appeared = PumpUntil(20000, [&] {
    child = SaverChild(host, saver.dwProcessId);
    return child != nullptr || WaitForSingleObject(saver.hProcess, 0) == WAIT_OBJECT_0;
  });
  if (!appeared || child == nullptr) {
    TerminateProcess(saver.hProcess, 1);
    return Fail(appeared ? "the saver ended without a window in the host's" : "no window of the saver's in the host's");
  }
  RECT hostArea, childArea;
  GetClientRect(host, &hostArea);
  // Until the saver has sized its window to the host's and shown it.
  PumpUntil(5000, [&] {
    GetWindowRect(child, &childArea);
    MapWindowPoints(HWND_DESKTOP, host, reinterpret_cast<POINT*>(&childArea), 2);
    return EqualRect(&childArea, &hostArea) && IsWindowVisible(child);
  });
  if (!EqualRect(&childArea, &hostArea)) {
    TerminateProcess(saver.hProcess, 1);
    std::fprintf(stderr, "FAIL: the saver's window is at %ld,%ld-%ld,%ld, the host's area 0,0-%ld,%ld\n", childArea.left,
                 childArea.top, childArea.right, childArea.bottom, hostArea.right, hostArea.bottom);
    return 1;
  }
  if ((GetWindowLongW(child, GWL_STYLE) & WS_CHILD) == 0 || !IsWindowVisible(child)) {
    TerminateProcess(saver.hProcess, 1);
    return Fail("the saver's window is no visible child window");
  }
  POINT origin{0, 0};
  ClientToScreen(host, &origin);
  std::printf("area %ld %ld %ld %ld\n", origin.x, origin.y, hostArea.right, hostArea.bottom);
  std::fflush(stdout);

  const bool stop = PumpUntil(60000, [&] {
    return GetFileAttributesW(argv[2]) != INVALID_FILE_ATTRIBUTES ||
           WaitForSingleObject(saver.hProcess, 0) == WAIT_OBJECT_0;
  });
  if (WaitForSingleObject(saver.hProcess, 0) == WAIT_OBJECT_0) return Fail("the saver ended while its host window lived");
  if (!stop) {
    TerminateProcess(saver.hProcess, 1);
    return Fail("nobody asked the host to close");
  }
  DestroyWindow(host);
  if (!PumpUntil(10000, [&] { return WaitForSingleObject(saver.hProcess, 0) == WAIT_OBJECT_0; })) {
    TerminateProcess(saver.hProcess, 1);
    return Fail("the saver still runs 10 s after its host window went");
  }
  DWORD status = 1;
  GetExitCodeProcess(saver.hProcess, &status);
  std::printf("ended %lu\n", status);
  return 0;
}
