#include "platform/win/sdl/lent_window.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

#include <cstdio>
#include <cstdlib>

#include "platform/win/host_window.h"
#include "platform/win/window_id.h"

namespace {

constexpr const char* kVariable = "XSCREENSAVER_WINDOW";
constexpr const char* kSwitch = "--window-id";

// The id given on the command line, which outranks the variable; empty when none was.
std::string g_lentOnCommandLine;

// Where the lent window is named, and how: the command line first, then the environment.
const char* LentText(const char** source) {
  *source = kSwitch;
  if (!g_lentOnCommandLine.empty()) return g_lentOnCommandLine.c_str();
  *source = kVariable;
  return std::getenv(kVariable);
}

int g_xErrors = 0;

int CountXError(Display* /*display*/, XErrorEvent* /*event*/) {
  ++g_xErrors;
  return 0;
}

// Asks the display that DISPLAY names on a connection of its own, so that a missing window is an
// answer here and not an X error that ends the program later: Xlib's own handler ends the program
// on the first error, and this question must not. False when there is no display or an X error
// came with the answer.
template <typename Question>
bool AskOnOwnConnection(Question ask) {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return false;
  g_xErrors = 0;
  XErrorHandler previous = XSetErrorHandler(CountXError);
  const bool answer = ask(display);
  XSync(display, False);
  XSetErrorHandler(previous);
  XCloseDisplay(display);
  return answer && g_xErrors == 0;
}

}  // namespace

bool XWindowExists(std::uint32_t id) {
  return AskOnOwnConnection([id](Display* display) {
    XWindowAttributes attributes{};
    return XGetWindowAttributes(display, id, &attributes) != 0 && attributes.c_class == InputOutput;
  });
}

bool IsPreviewWindow(std::uint32_t id) {
  return AskOnOwnConnection([id](Display* display) {
    const Window root = DefaultRootWindow(display);
    XWindowAttributes window{};
    int x = 0, y = 0;
    Window child = 0;
    if (XGetWindowAttributes(display, id, &window) == 0 ||
        XTranslateCoordinates(display, id, root, 0, 0, &x, &y, &child) == 0) {
      return false;
    }
    const int centreX = x + window.width / 2, centreY = y + window.height / 2;
    int width = DisplayWidth(display, DefaultScreen(display));
    int height = DisplayHeight(display, DefaultScreen(display));
    int eventBase = 0, errorBase = 0, count = 0;
    XRRMonitorInfo* monitors =
        XRRQueryExtension(display, &eventBase, &errorBase) ? XRRGetMonitors(display, root, True, &count) : nullptr;
    for (int i = 0; i < count; ++i) {
      const XRRMonitorInfo& m = monitors[i];
      if (centreX >= m.x && centreX < m.x + m.width && centreY >= m.y && centreY < m.y + m.height) {
        width = m.width;
        height = m.height;
        break;
      }
    }
    if (monitors != nullptr) XRRFreeMonitors(monitors);
    return window.width < width || window.height < height;
  });
}

BOOL LendHostWindow(LPCSTR text) {
  if (text == nullptr || !ParseWindowId(text)) return FALSE;
  g_lentOnCommandLine = text;
  return TRUE;
}

bool HostLendsWindow() {
  const char* source = nullptr;
  const char* text = LentText(&source);
  return text != nullptr && *text != '\0';
}

bool WindowLentByHost(bool onX, std::uint32_t& id, std::string& error) {
  id = 0;
  const char* source = nullptr;
  const char* text = LentText(&source);
  if (text == nullptr || *text == '\0') return false;
  if (!onX) {
    error = std::string(source) + " names an X window, but the display is not an X display";
    return true;
  }
  // The value itself is not repeated: it may hold anything, terminal controls too.
  const std::optional<std::uint32_t> parsed = ParseWindowId(text);
  if (!parsed) {
    error = std::string(source) + " is not a window id (a decimal or 0x hexadecimal number)";
    return true;
  }
  if (!XWindowExists(*parsed)) {
    char hex[16];
    std::snprintf(hex, sizeof hex, "0x%lx", static_cast<unsigned long>(*parsed));
    error = std::string(source) + " names window " + hex + ", which the display does not have";
    return true;
  }
  id = *parsed;
  return true;
}
