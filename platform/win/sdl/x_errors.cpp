#include "platform/win/sdl/x_errors.h"

#include <X11/Xlib.h>
#include <unistd.h>

#include <atomic>

namespace {

Display* g_watch = nullptr;
Window g_lent = 0;
std::atomic<bool> g_gone{false};

int NoteXError(Display* /*display*/, XErrorEvent* event) {
  // No X call may be made in here. A lent window that its owner destroyed shows as a bad window or
  // drawable, named or not: nothing else the program draws into can go away under it.
  if (g_lent != 0 && (event->resourceid == g_lent || event->error_code == BadWindow ||
                      event->error_code == BadDrawable)) {
    g_gone = true;
  }
  return 0;
}

int LeaveOnLostConnection(Display* /*display*/) {
  // Xlib ends the program when this returns; with the server gone there is nothing to close in
  // order, and a host that went away is no failure of the saver.
  _exit(0);
}

}  // namespace

void InstallXErrorHandlers() {
  XSetErrorHandler(NoteXError);
  XSetIOErrorHandler(LeaveOnLostConnection);
}

bool WatchLentWindow(std::uint32_t id) {
  ForgetLentWindow();
  g_watch = XOpenDisplay(nullptr);
  if (g_watch == nullptr) return false;
  g_lent = id;
  g_gone = false;
  XSelectInput(g_watch, g_lent, StructureNotifyMask);
  // A window destroyed before this point gives its error here.
  XSync(g_watch, False);
  return !LentWindowGone();
}

void ForgetLentWindow() {
  if (g_watch != nullptr) XCloseDisplay(g_watch);
  g_watch = nullptr;
  g_lent = 0;
  g_gone = false;
}

bool LentWindowGone() {
  if (g_watch != nullptr && !g_gone) {
    while (XPending(g_watch) > 0) {
      XEvent event;
      XNextEvent(g_watch, &event);
      if (event.type == DestroyNotify && event.xdestroywindow.window == g_lent) g_gone = true;
    }
  }
  return g_gone;
}
