/*
 * Makes and moves windows that cover one monitor, by one of two routes that OnX() chooses at each
 * call. On X the window is an ordinary borderless one whose full-screen state is requested through
 * Xlib: first while it is hidden, and again by KeepFullScreen once it is shown. Elsewhere SDL's
 * desktop full-screen flag does the work and KeepFullScreen has nothing to do.
 */
#include "platform/win/sdl/full_screen.h"

#include <X11/Xatom.h>

#include "platform/win/sdl/x_window.h"
#include "platform/win/sdl_window.h"

namespace {

// Only while the window has never been shown may the state be written straight into it; once it
// is on the screen the window manager is asked, as the window-manager conventions say.
void AskForFullScreenState(SDL_Window* window) {
  Display* display = nullptr;
  Window xwindow = 0;
  if (!XWindowOf(window, display, xwindow)) return;
  const Atom state = XInternAtom(display, "_NET_WM_STATE", False);
  const Atom fullScreen = XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", False);
  const Atom above = XInternAtom(display, "_NET_WM_STATE_ABOVE", False);
  if ((SDL_GetWindowFlags(window) & SDL_WINDOW_SHOWN) == 0) {
    // Beside the states SDL gave the window.
    const Atom states[] = {fullScreen, above};
    // Format 32 takes its items as C longs, which is what Atom is, so the array can be passed as
    // it stands.
    XChangeProperty(display, xwindow, state, XA_ATOM, 32, PropModeAppend,
                    reinterpret_cast<const unsigned char*>(states), 2);
  } else {
    constexpr long kAdd = 1;
    constexpr long kFromAnApplication = 1;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = xwindow;
    event.xclient.message_type = state;
    event.xclient.format = 32;
    // One message can change two states at once, here in l[1] and l[2].
    event.xclient.data.l[0] = kAdd;
    event.xclient.data.l[1] = static_cast<long>(fullScreen);
    event.xclient.data.l[2] = static_cast<long>(above);
    event.xclient.data.l[3] = kFromAnApplication;
    // Sent to the root window with the substructure masks, because the window manager listens
    // there.
    XSendEvent(display, DefaultRootWindow(display), False, SubstructureRedirectMask | SubstructureNotifyMask,
               &event);
  }
  // Xlib queues requests; without the flush they could wait for some later call.
  XFlush(display);
}

}  // namespace

SDL_Window* CreateFullScreenWindow(const char* title, const ScreenArea& monitor, Uint32 extraFlags) {
  const Uint32 flags = SDL_WINDOW_HIDDEN | SDL_WINDOW_BORDERLESS | extraFlags;
  if (!OnX()) {
    // SDL gives a desktop full-screen window the display its position lies on.
    return SDL_CreateWindow(title, monitor.x, monitor.y, monitor.w, monitor.h, flags | SDL_WINDOW_FULLSCREEN_DESKTOP);
  }
  SDL_Window* window = SDL_CreateWindow(title, monitor.x, monitor.y, monitor.w, monitor.h, flags);
  if (window != nullptr) AskForFullScreenState(window);
  return window;
}

void MoveFullScreenWindow(SDL_Window* window, const ScreenArea& monitor) {
  SDL_SetWindowPosition(window, monitor.x, monitor.y);
  // A desktop full-screen window takes its size from its display, so only the X window is resized.
  if (OnX()) SDL_SetWindowSize(window, monitor.w, monitor.h);
}

void KeepFullScreen(SDL_Window* window) {
  if (OnX()) AskForFullScreenState(window);
}

bool LetTheServerPaintItBlack(SDL_Window* window) {
  Display* display = nullptr;
  Window xwindow = 0;
  if (!OnX() || !XWindowOf(window, display, xwindow)) return false;
  XSetWindowBackground(display, xwindow, BlackPixel(display, DefaultScreen(display)));
  // A new background shows only where the window is next cleared or exposed; this paints it at
  // once.
  XClearWindow(display, xwindow);
  XFlush(display);
  return true;
}

bool SdlWindowCoversItsDisplay(SDL_Window* window) {
  // The flag includes the bit of SDL_WINDOW_FULLSCREEN, so a window in that mode counts too.
  if (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) return true;
  SDL_Rect bounds{};
  if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window), &bounds) != 0) return false;
  int x = 0, y = 0, width = 0, height = 0;
  SDL_GetWindowPosition(window, &x, &y);
  SDL_GetWindowSize(window, &width, &height);
  // The match is exact: on a display at (1920, 0), a window of the same size at (1919, 0) does not
  // count.
  return x == bounds.x && y == bounds.y && width == bounds.w && height == bounds.h;
}
