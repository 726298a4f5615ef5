/*
 * Opens a real window, runs a test's drawing when the system asks for a paint, and copies the
 * client area back as numbers. The object holds just the handle; the paint callbacks sit in one
 * map keyed by handle, which the window procedure reads while Pump or UpdateWindow delivers
 * WM_PAINT. The constructor already pumps, so a first paint can pass before OnPaint has set a
 * callback.
 */
#include "tests/support/windows/system_test_window.h"

#include <windows.h>

#include <map>

namespace {

std::map<HWND, std::function<void()>>& PaintHandlers() {
  static std::map<HWND, std::function<void()>> handlers;
  return handlers;
}

LRESULT CALLBACK TestWindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_PAINT) {
    // A lookup with find adds no entry for a window without a callback, as operator[] would.
    auto found = PaintHandlers().find(window);
    if (found != PaintHandlers().end() && found->second) found->second();
    // Until the window is validated Windows keeps producing WM_PAINT, and the loop in Pump would
    // never run dry.
    ValidateRect(window, nullptr);
    return 0;
  }
  if (message == WM_ERASEBKGND) return 1;  // the test's drawing is all the window shows
  return DefWindowProcW(window, message, wparam, lparam);
}

const wchar_t* WindowClass() {
  // The initializer of a local static runs once, so the class is registered once however many
  // windows a test makes.
  static const wchar_t* name = [] {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = TestWindowProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"SystemTestWindow";
    RegisterClassW(&windowClass);
    return L"SystemTestWindow";
  }();
  return name;
}

}  // namespace

SystemTestWindow::SystemTestWindow(int width, int height) {
  window_ = CreateWindowExW(WS_EX_TOPMOST, WindowClass(), L"test", WS_POPUP | WS_VISIBLE, 0, 0, width, height,
                            nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
  Pump();
}

SystemTestWindow::~SystemTestWindow() {
  if (window_ == nullptr) return;
  // The callback goes first, so that nothing it captured is used during destruction and a later
  // window given the same handle value does not inherit it.
  PaintHandlers().erase(static_cast<HWND>(window_));
  DestroyWindow(static_cast<HWND>(window_));
  Pump();
}

std::uintptr_t SystemTestWindow::Handle() const { return reinterpret_cast<std::uintptr_t>(window_); }

void SystemTestWindow::Resize(int width, int height) {
  SetWindowPos(static_cast<HWND>(window_), nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  Pump();
}

void SystemTestWindow::Pump() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

void SystemTestWindow::OnPaint(std::function<void()> paint) { PaintHandlers()[static_cast<HWND>(window_)] = std::move(paint); }

std::vector<std::uint32_t> SystemTestWindow::ClientPixels(int width, int height) const {
  return SystemWindowPixels(Handle(), width, height);
}

void SystemTestWindow::ScribbleAndExpose(std::uint32_t colour) {
  ScribbleAndExposeSystemWindow(Handle(), colour);
  Pump();
}

std::vector<std::uint32_t> SystemWindowPixels(std::uintptr_t handle, int width, int height, int left, int top) {
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
  HWND window = reinterpret_cast<HWND>(handle);
  HDC screen = GetDC(window);
  HDC memory = CreateCompatibleDC(screen);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  // A negative height makes the rows run from the top down, so pixel (x, y) is at y * width + x.
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP copy = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (copy != nullptr) {
    HGDIOBJ previous = SelectObject(memory, copy);
    BitBlt(memory, 0, 0, width, height, screen, left, top, SRCCOPY);
    // GDI may batch its calls; the copy has to be finished before the bits are read directly.
    GdiFlush();
    const auto* read = static_cast<const std::uint32_t*>(bits);
    for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = read[i] & 0xFFFFFFu;
    // A bitmap cannot be deleted while it is selected into a device context.
    SelectObject(memory, previous);
    DeleteObject(copy);
  }
  DeleteDC(memory);
  ReleaseDC(window, screen);
  return pixels;
}

void ScribbleAndExposeSystemWindow(std::uintptr_t handle, std::uint32_t colour) {
  HWND window = reinterpret_cast<HWND>(handle);
  HDC dc = GetDC(window);
  RECT client{};
  GetClientRect(window, &client);
  // RGB puts red in the lowest byte: 0x112233 becomes the COLORREF 0x332211.
  HBRUSH brush = CreateSolidBrush(RGB(colour >> 16 & 0xFF, colour >> 8 & 0xFF, colour & 0xFF));
  FillRect(dc, &client, brush);
  DeleteObject(brush);
  ReleaseDC(window, dc);
  InvalidateRect(window, nullptr, FALSE);
  // UpdateWindow sends WM_PAINT straight to the window procedure, past the queue, so the callback
  // has run on return.
  UpdateWindow(window);
}
