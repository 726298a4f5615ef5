/*
 * Plays the part of a foreign program that owns an X window, over an Xlib connection separate from
 * that of the code under test. Every operation ends in XSync, so the server has handled the
 * requests by the time the method returns and a test can go on through its own connection. The
 * window and the connection live as long as the object.
 */
#include "tests/support/host_x_window.h"

#include <X11/Xlib.h>

namespace {
Display* Of(void* display) { return static_cast<Display*>(display); }
}  // namespace

HostXWindow::HostXWindow(int width, int height) {
  Display* display = XOpenDisplay(nullptr);
  // Without a display both members keep their zero defaults, and the destructor has nothing to
  // undo.
  if (display == nullptr) return;
  display_ = display;
  const int screen = DefaultScreen(display);
  XSetWindowAttributes attributes{};
  attributes.override_redirect = True;  // placed and sized as asked, whatever window manager runs
  attributes.background_pixel = WhitePixel(display, screen);
  window_ = static_cast<std::uint32_t>(XCreateWindow(display, RootWindow(display, screen), 0, 0,
                                                     static_cast<unsigned>(width), static_cast<unsigned>(height), 0,
                                                     CopyFromParent, InputOutput, CopyFromParent,
                                                     CWOverrideRedirect | CWBackPixel, &attributes));
  XMapRaised(display, window_);
  XSync(display, False);
}

HostXWindow::~HostXWindow() {
  if (display_ == nullptr) return;
  XDestroyWindow(Of(display_), window_);
  XCloseDisplay(Of(display_));
}

// Needs a window that was really made, so check id() first; the same holds for ScribbleAndExpose.
void HostXWindow::Resize(int width, int height) {
  XResizeWindow(Of(display_), window_, static_cast<unsigned>(width), static_cast<unsigned>(height));
  XSync(Of(display_), False);
}

void HostXWindow::ScribbleAndExpose(std::uint32_t colour) {
  Display* display = Of(display_);
  GC gc = XCreateGC(display, window_, 0, nullptr);
  XSetForeground(display, gc, colour);
  XWindowAttributes attributes;
  // The size is asked of the server, so the fill covers the window as it is after a Resize.
  XGetWindowAttributes(display, window_, &attributes);
  XFillRectangle(display, window_, gc, 0, 0, static_cast<unsigned>(attributes.width),
                 static_cast<unsigned>(attributes.height));
  XFreeGC(display, gc);
  // What a window over it going away does: the server sends Expose and the window paints itself.
  XEvent expose{};
  // The count field stays 0, which marks this as the last Expose of its series.
  expose.xexpose.type = Expose;
  expose.xexpose.window = window_;
  expose.xexpose.width = attributes.width;
  expose.xexpose.height = attributes.height;
  // With ExposureMask the event goes to the clients that selected exposure events on this window;
  // this connection selected none.
  XSendEvent(display, window_, False, ExposureMask, &expose);
  XSync(display, False);
}
