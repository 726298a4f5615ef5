/*
 * Supplies the window class behind the tests: its procedure logs each message to g_received,
 * offers it to g_answer, and falls back to DefWindowProcA. The constructor resets both globals,
 * and Messages and Of read the log.
 */
#include "window_fixture.h"

#include <algorithm>

namespace {

LRESULT RecordingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // Logged before it is answered, since an answer may send further messages and the log has to
  // keep the order of arrival.
  g_received.push_back({hwnd, message, wParam, lParam});
  if (g_answer)
    if (std::optional<LRESULT> answer = g_answer(hwnd, message, wParam, lParam)) return *answer;
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

}  // namespace

WindowTest::WindowTest() {
  g_received.clear();
  g_answer = nullptr;
  WNDCLASSA existing;
  // The class stays registered after a fixture is gone, so later tests find it and skip this.
  if (!GetClassInfoA(nullptr, kClass, &existing)) {
    WNDCLASSA cls{};
    cls.lpfnWndProc = RecordingProc;
    cls.lpszClassName = kClass;
    RegisterClassA(&cls);
  }
}

WindowTest::~WindowTest() { g_answer = nullptr; }

HWND WindowTest::MakeWindow(DWORD style, RECT rect, DWORD exStyle, HWND parent) {
  // The rectangle holds edges but the call takes sizes: {10, 20, 330, 260} becomes 320 by 240.
  return CreateWindowExA(exStyle, kClass, "", style, rect.left, rect.top, rect.right - rect.left,
                         rect.bottom - rect.top, parent, nullptr, nullptr, nullptr);
}

std::vector<UINT> WindowTest::Messages(HWND hwnd, std::vector<UINT> only) const {
  std::vector<UINT> out;
  for (const Received& r : g_received)
    if ((!hwnd || r.hwnd == hwnd) &&
        (only.empty() || std::find(only.begin(), only.end(), r.message) != only.end()))
      out.push_back(r.message);
  return out;
}

std::vector<Received> WindowTest::Of(UINT message) const {
  std::vector<Received> out;
  for (const Received& r : g_received)
    if (r.message == message) out.push_back(r);
  return out;
}
