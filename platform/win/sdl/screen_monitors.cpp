/*
 * Lists the monitors through RandR on X and through SDL elsewhere, and notes changes on a separate
 * X connection. While that connection is open, CurrentMonitors asks over it; otherwise it opens
 * one for the single question. MonitorsChanged drains the connection's events and reports nothing
 * before WatchMonitorChanges or after ForgetMonitorChanges.
 */
#include "platform/win/sdl/screen_monitors.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

#include "platform/win/sdl/x_window.h"

namespace {

Display* g_watch = nullptr;  // selects RandR's events on the root window
int g_randrEvents = 0;       // the first event number of RandR's events on it

std::vector<Monitor> RandrMonitors(Display* display) {
  std::vector<Monitor> monitors;
  int eventBase = 0, errorBase = 0, count = 0;
  // Without RandR the list is empty, which CurrentMonitors can answer with SDL's displays.
  if (!XRRQueryExtension(display, &eventBase, &errorBase)) return monitors;
  XRRMonitorInfo* list = XRRGetMonitors(display, DefaultRootWindow(display), True, &count);
  for (int i = 0; i < count; ++i)
    monitors.push_back({{list[i].x, list[i].y, list[i].width, list[i].height}, list[i].primary != 0});
  if (list != nullptr) XRRFreeMonitors(list);
  return monitors;
}

std::vector<Monitor> SdlDisplays() {
  std::vector<Monitor> monitors;
  const int count = SDL_GetNumVideoDisplays();
  // Display 0 counts as primary; if its bounds cannot be read, no entry is marked.
  for (int display = 0; display < count; ++display) {
    SDL_Rect bounds{};
    if (SDL_GetDisplayBounds(display, &bounds) == 0)
      monitors.push_back({{bounds.x, bounds.y, bounds.w, bounds.h}, display == 0});
  }
  return monitors;
}

}  // namespace

std::vector<Monitor> CurrentMonitors() {
  if (!OnX()) return SdlDisplays();
  // Here an empty list is returned as it is, without falling back to SDL.
  if (g_watch != nullptr) return RandrMonitors(g_watch);
  Display* own = XOpenDisplay(nullptr);
  if (own == nullptr) return SdlDisplays();
  std::vector<Monitor> monitors = RandrMonitors(own);
  XCloseDisplay(own);
  return monitors.empty() ? SdlDisplays() : monitors;
}

void WatchMonitorChanges() {
  if (!OnX() || g_watch != nullptr) return;
  g_watch = XOpenDisplay(nullptr);
  int errorBase = 0;
  if (g_watch == nullptr) return;
  if (!XRRQueryExtension(g_watch, &g_randrEvents, &errorBase)) {
    // Closing resets g_watch, so later calls do not take RandR for available.
    ForgetMonitorChanges();
    return;
  }
  XRRSelectInput(g_watch, DefaultRootWindow(g_watch),
                 RRScreenChangeNotifyMask | RRCrtcChangeNotifyMask | RROutputChangeNotifyMask);
  // Xlib buffers requests; unsent, the selection would miss changes until something else flushed
  // it.
  XFlush(g_watch);
}

void ForgetMonitorChanges() {
  if (g_watch != nullptr) XCloseDisplay(g_watch);
  g_watch = nullptr;
}

bool MonitorsChanged() {
  if (g_watch == nullptr) return false;
  bool changed = false;
  // Every waiting event is read, so a burst of changes counts once.
  while (XPending(g_watch) > 0) {
    XEvent event;
    XNextEvent(g_watch, &event);
    // RandR numbers its events from a base: with 89, a screen change is 89 and a CRTC or output
    // change 90.
    if (event.type == g_randrEvents + RRScreenChangeNotify || event.type == g_randrEvents + RRNotify) {
      XRRUpdateConfiguration(&event);
      changed = true;
    }
  }
  return changed;
}

bool IsMonitorChange(const SDL_Event& event) { return event.type == SDL_DISPLAYEVENT; }
