#include <windows.h>

#include <stb_image.h>

#include <algorithm>
#include <cstring>

#include "platform/framework/windows/dialog_system.h"

namespace dialog_system {
namespace {
// The system's dialog font: every dialog of ours is set in it, and the base units are its own.
constexpr wchar_t kFontFace[] = L"MS Shell Dlg";
constexpr WORD kFontPoints = 8;

// The id of a control that has none of its own.
constexpr WORD kNoId = 0xFFFF;

std::wstring Wide(const std::string& text) {
  if (text.empty()) return std::wstring();
  const int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  if (length <= 0) return std::wstring();
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), length);
  return wide;
}

// An extended dialog template of the frame alone and of no size: the system makes the window of
// its own dialog class with the dialog font, and the window and its controls are then put at the
// pixels the dialog manager chose.
std::vector<WORD> FrameTemplate(const std::wstring& caption, DWORD style) {
  std::vector<WORD> words;
  const auto dword = [&](DWORD value) {
    words.push_back(LOWORD(value));
    words.push_back(HIWORD(value));
  };
  const auto text = [&](const std::wstring& value) {
    words.insert(words.end(), value.begin(), value.end());
    words.push_back(0);
  };
  words.push_back(1);       // version
  words.push_back(0xFFFF);  // the extended form
  dword(0);                 // help id
  dword(0);                 // extended style
  dword(style);
  words.push_back(0);                     // no items
  words.insert(words.end(), {0, 0, 0, 0});  // x, y, cx, cy
  words.push_back(0);                     // no menu
  words.push_back(0);                     // the system's dialog class
  text(caption);
  words.push_back(kFontPoints);
  words.push_back(FW_NORMAL);
  words.push_back(MAKEWORD(FALSE, DEFAULT_CHARSET));  // not italic
  text(kFontFace);
  return words;
}

// An icon's picture as the system's icon, at its own size; null when unreadable.
HICON IconFromPng(std::span<const unsigned char> png, SIZE& size) {
  if (png.empty()) return nullptr;
  int width = 0;
  int height = 0;
  int channels = 0;
  stbi_uc* rgba = stbi_load_from_memory(png.data(), static_cast<int>(png.size()), &width, &height, &channels, 4);
  if (!rgba) return nullptr;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top row first
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP colour = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HICON icon = nullptr;
  if (colour) {
    // The icon's colours with their own alpha, blue first; the mask is unused where alpha is.
    auto* out = static_cast<unsigned char*>(bits);
    for (std::size_t i = 0; i < static_cast<std::size_t>(width) * static_cast<std::size_t>(height); ++i) {
      out[4 * i + 0] = rgba[4 * i + 2];
      out[4 * i + 1] = rgba[4 * i + 1];
      out[4 * i + 2] = rgba[4 * i + 0];
      out[4 * i + 3] = rgba[4 * i + 3];
    }
    const std::vector<BYTE> clear(static_cast<std::size_t>((width + 15) / 16 * 2) * static_cast<std::size_t>(height), 0);
    HBITMAP mask = CreateBitmap(width, height, 1, 1, clear.data());
    if (mask) {
      ICONINFO parts{TRUE, 0, 0, mask, colour};
      icon = CreateIconIndirect(&parts);
      DeleteObject(mask);
    }
    DeleteObject(colour);
  }
  stbi_image_free(rgba);
  if (icon) size = {width, height};
  return icon;
}

struct ControlWindow {
  HWND window = nullptr;
  HICON icon = nullptr;  // an icon control's picture, drawn at `shown`
  SIZE shown{};
};

class SystemDialog final : public Dialog {
 public:
  explicit SystemDialog(Events events) : events_(std::move(events)) {}

  ~SystemDialog() override {
    destroying_ = true;
    if (window_) DestroyWindow(window_);
    for (const ControlWindow& control : controls_)
      if (control.icon) DestroyIcon(control.icon);
  }

  bool Make(const Frame& frame, const std::vector<Control>& controls, HWND owner) {
    DWORD style = WS_POPUP | DS_SETFONT;
    if (frame.titleBar) style |= WS_CAPTION;
    if (frame.systemMenu) style |= WS_SYSMENU;
    if (frame.modalFrame) style |= DS_MODALFRAME;
    const std::vector<WORD> shape = FrameTemplate(Wide(frame.caption), style);
    if (!CreateDialogIndirectParamW(GetModuleHandleW(nullptr), reinterpret_cast<LPCDLGTEMPLATEW>(shape.data()),
                                    owner, &DialogProc, reinterpret_cast<LPARAM>(this)))
      return false;
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    const auto font = reinterpret_cast<WPARAM>(reinterpret_cast<HFONT>(SendMessageW(window_, WM_GETFONT, 0, 0)));
    int defaultId = 0;
    // Made in template order, which is the order of the siblings too: the one the system's own
    // keyboard handling would follow.
    for (const Control& control : controls) {
      ControlWindow made;
      const wchar_t* windowClass = L"BUTTON";
      DWORD controlStyle = WS_CHILD | WS_VISIBLE;
      switch (control.kind) {
        case ControlKind::CheckBox:
          controlStyle |= BS_AUTOCHECKBOX | WS_TABSTOP;
          break;
        case ControlKind::PushButton:
          controlStyle |= BS_PUSHBUTTON | WS_TABSTOP;
          break;
        case ControlKind::DefPushButton:
          controlStyle |= BS_DEFPUSHBUTTON | WS_TABSTOP;
          if (!defaultId) defaultId = control.id;
          break;
        case ControlKind::Text:
        case ControlKind::RightText:
          windowClass = L"STATIC";
          controlStyle |= control.kind == ControlKind::Text ? SS_LEFT : SS_RIGHT;
          break;
        case ControlKind::Icon:
          // Drawn here, so that the picture keeps to the top-left of its place at its own size,
          // or smaller where it would not fit, and the control keeps the place it was given.
          windowClass = L"STATIC";
          controlStyle |= SS_OWNERDRAW;
          made.icon = IconFromPng(control.png, made.shown);
          break;
      }
      const Rect& r = control.rect;
      const WORD id = control.id < 0 ? kNoId : static_cast<WORD>(control.id);
      made.window = CreateWindowExW(0, windowClass, control.kind == ControlKind::Icon ? L"" : Wide(control.text).c_str(),
                                    controlStyle, r.left, r.top, r.right - r.left, r.bottom - r.top, window_,
                                    reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), instance, nullptr);
      if (!made.window) {
        if (made.icon) DestroyIcon(made.icon);
        return false;
      }
      SendMessageW(made.window, WM_SETFONT, font, FALSE);
      if (made.icon) FitIcon(made.shown, r);
      controls_.push_back(made);
    }
    // Focus moving among the buttons gives the default look to the one with the focus and then
    // back to this one, as Enter presses them.
    if (defaultId) SendMessageW(window_, DM_SETDEFID, static_cast<WPARAM>(defaultId), 0);
    PlaceFrame(frame.rect);
    return true;
  }

  void SetCheck(int index, bool checked) override {
    if (HWND control = ControlAt(index)) SendMessageW(control, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
  }

  bool IsChecked(int index) const override {
    HWND control = ControlAt(index);
    return control && SendMessageW(control, BM_GETCHECK, 0, 0) == BST_CHECKED;
  }

  void SetFocus(int index) override {
    HWND control = ControlAt(index);
    if (!control) return;
    // Until the window is up, the system has nothing to give the focus to; it is given then.
    focus_ = index;
    if (IsWindowVisible(window_)) SendMessageW(window_, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(control), TRUE);
  }

  int Focus() const override {
    if (window_ && !IsWindowVisible(window_)) return focus_;
    HWND focus = GetFocus();
    for (std::size_t i = 0; i < controls_.size(); ++i)
      if (focus && controls_[i].window == focus) return static_cast<int>(i);
    return -1;
  }

  Rect Place() const override {
    RECT outer{};
    RECT client{};
    if (!window_ || !GetWindowRect(window_, &outer) || !GetClientRect(window_, &client)) return {};
    return {outer.left, outer.top, outer.left + client.right, outer.top + client.bottom};
  }

  void MoveTo(int left, int top) override {
    if (window_) SetWindowPos(window_, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }

  void RunModal() override {
    if (ended_ || !window_) return;
    HWND owner = GetWindow(window_, GW_OWNER);
    // An owner that something else disabled stays so afterwards.
    const bool disablesOwner = owner && IsWindowEnabled(owner);
    if (disablesOwner) EnableWindow(owner, FALSE);
    ShowWindow(window_, SW_SHOWNORMAL);
    SetForegroundWindow(window_);
    if (focus_ >= 0) SetFocus(focus_);
    MSG message;
    while (!ended_ && window_) {
      const BOOL got = GetMessageW(&message, nullptr, 0, 0);
      if (got == -1) break;
      if (got == 0) {
        // The program is asked to end: the dialog is cancelled, and the request kept for the
        // loop that waits for it (or the dialog this one opened over).
        PostQuitMessage(static_cast<int>(message.wParam));
        events_.close();
        break;
      }
      if (TakeKey(message)) continue;
      if (!IsDialogMessageW(window_, &message)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
      }
    }
    // The owner is enabled before this window goes, so that the system activates it next.
    if (disablesOwner && IsWindow(owner)) EnableWindow(owner, TRUE);
    if (window_) {
      const bool active = GetActiveWindow() == window_;
      SetWindowPos(window_, nullptr, 0, 0, 0, 0,
                   SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
      if (active && owner && IsWindow(owner)) SetForegroundWindow(owner);
    }
  }

  void EndModal() override { ended_ = true; }

  std::uintptr_t Window() const override { return reinterpret_cast<std::uintptr_t>(window_); }

 private:
  static INT_PTR CALLBACK DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
      SetWindowLongPtrW(window, DWLP_USER, lParam);
      reinterpret_cast<SystemDialog*>(lParam)->window_ = window;
      return FALSE;  // the focus is the dialog manager's to give
    }
    auto* self = reinterpret_cast<SystemDialog*>(GetWindowLongPtrW(window, DWLP_USER));
    return self ? self->Handle(message, wParam, lParam) : FALSE;
  }

  INT_PTR Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
      case WM_COMMAND:
        if (HIWORD(wParam) == BN_CLICKED && lParam) {
          const int index = IndexOf(reinterpret_cast<HWND>(lParam));
          if (index >= 0) events_.clicked(index);
        }
        return TRUE;
      case WM_CLOSE:
        // The dialog manager decides whether the window goes; it goes when the dialog ends.
        events_.close();
        return TRUE;
      case WM_DRAWITEM: {
        const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        const int index = IndexOf(item->hwndItem);
        if (index < 0 || !controls_[static_cast<std::size_t>(index)].icon) return FALSE;
        const ControlWindow& control = controls_[static_cast<std::size_t>(index)];
        DrawIconEx(item->hDC, item->rcItem.left, item->rcItem.top, control.icon, control.shown.cx, control.shown.cy,
                   0, nullptr, DI_NORMAL);
        return TRUE;
      }
      case WM_NCDESTROY:
        // The system took the window away (its owner went): the dialog is cancelled and its
        // modal run ends.
        window_ = nullptr;
        for (ControlWindow& control : controls_) control.window = nullptr;
        if (!ended_ && !destroying_) events_.close();
        ended_ = true;
        return FALSE;
      default:
        return FALSE;
    }
  }

  // The dialog manager's keys, taken before the system's dialog handling would act on them.
  bool TakeKey(const MSG& message) {
    if (message.message != WM_KEYDOWN && message.message != WM_KEYUP) return false;
    if (message.hwnd != window_ && !IsChild(window_, message.hwnd)) return false;
    // Whatever else is held: the system's dialog handling would move the focus on Ctrl+Tab too.
    const bool shift = GetKeyState(VK_SHIFT) < 0;
    Key key;
    switch (message.wParam) {
      case VK_TAB:
        key = shift ? Key::ShiftTab : Key::Tab;
        break;
      case VK_SPACE:
        key = Key::Space;
        break;
      case VK_RETURN:
        key = Key::Enter;
        break;
      case VK_ESCAPE:
        key = Key::Escape;
        break;
      default:
        return false;
    }
    if (message.message == WM_KEYUP) return true;
    // A held Space is one press, not a check box flickering with the key's repeat; so is one
    // that was pressed in another window, such as the dialog it opened.
    const bool repeated = (message.lParam & (1L << 30)) != 0;
    if (key == Key::Space && repeated) return true;
    events_.key(key);
    return true;
  }

  // The window placed where the dialog manager put it: its corner there, its client area of the
  // size asked for, whatever frame the system draws around it.
  void PlaceFrame(const Rect& place) {
    RECT outer{0, 0, place.right - place.left, place.bottom - place.top};
    AdjustWindowRectEx(&outer, static_cast<DWORD>(GetWindowLongPtrW(window_, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongPtrW(window_, GWL_EXSTYLE)));
    SetWindowPos(window_, nullptr, place.left, place.top, outer.right - outer.left, outer.bottom - outer.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
  }

  static void FitIcon(SIZE& shown, const Rect& place) {
    const int width = place.right - place.left;
    const int height = place.bottom - place.top;
    if (shown.cx <= width && shown.cy <= height) return;
    const double scale = std::min(static_cast<double>(width) / shown.cx, static_cast<double>(height) / shown.cy);
    shown.cx = std::max(1, static_cast<int>(shown.cx * scale));
    shown.cy = std::max(1, static_cast<int>(shown.cy * scale));
  }

  HWND ControlAt(int index) const {
    return index >= 0 && static_cast<std::size_t>(index) < controls_.size()
               ? controls_[static_cast<std::size_t>(index)].window
               : nullptr;
  }

  int IndexOf(HWND control) const {
    for (std::size_t i = 0; i < controls_.size(); ++i)
      if (control && controls_[i].window == control) return static_cast<int>(i);
    return -1;
  }

  Events events_;
  HWND window_ = nullptr;
  std::vector<ControlWindow> controls_;  // by control index
  int focus_ = -1;
  bool ended_ = false;
  bool destroying_ = false;  // by us, not by the system
};
}  // namespace

std::unique_ptr<Dialog> MakeDialog(const Frame& frame, const std::vector<Control>& controls, std::uintptr_t owner,
                                   Events events) {
  auto dialog = std::make_unique<SystemDialog>(std::move(events));
  HWND ownerWindow = reinterpret_cast<HWND>(owner);
  // A window that is gone, or was never one, owns nothing.
  if (ownerWindow && !IsWindow(ownerWindow)) ownerWindow = nullptr;
  if (!dialog->Make(frame, controls, ownerWindow)) return nullptr;
  return dialog;
}

FontMeasures MeasureDialogFont() {
  HDC screen = GetDC(nullptr);
  if (!screen) return {};
  // As the system makes a dialog's font from its template.
  LOGFONTW font{};
  font.lfHeight = -MulDiv(kFontPoints, GetDeviceCaps(screen, LOGPIXELSY), 72);
  font.lfWeight = FW_NORMAL;
  font.lfCharSet = DEFAULT_CHARSET;
  std::memcpy(font.lfFaceName, kFontFace, sizeof kFontFace);
  FontMeasures measures;
  if (HFONT made = CreateFontIndirectW(&font)) {
    HGDIOBJ before = SelectObject(screen, made);
    static constexpr wchar_t kAlphabet[] = L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    SIZE extent{};
    TEXTMETRICW metrics{};
    if (GetTextExtentPoint32W(screen, kAlphabet, 52, &extent) && GetTextMetricsW(screen, &metrics))
      measures = {static_cast<int>(extent.cx), static_cast<int>(metrics.tmHeight)};
    SelectObject(screen, before);
    DeleteObject(made);
  }
  ReleaseDC(nullptr, screen);
  return measures;
}

Rect WorkArea() {
  RECT area{};
  if (!SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0)) return {};
  return {area.left, area.top, area.right, area.bottom};
}

}  // namespace dialog_system
