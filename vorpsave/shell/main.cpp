// The program: the real forms of every service, then the application object takes over.
#include "platform/ddraw/sdl/sdl_ddraw.h"
#include "platform/ddraw/wayland/wayland_ddraw.h"
#include "platform/dsound/sdl/sdl_dsound.h"
#include "platform/framework/winapp.h"
#include "platform/gtk/gtk_dialogs.h"
#include "platform/win/event_source.h"
#include "platform/win/signals.h"
#include "vorpsave/shell/saver_command_line.h"
#include "vorpsave/shell/saverapp.h"
#include "vorpsave/show/vorpgame.h"

CSaverApp theApp;

int main(int argc, char** argv) {
  // First, so that a host's signal is an orderly end from the earliest moment on.
  InstallTerminationSignals();
  BoundShutdownAfterTermination();
  // A window lent on the command line is an X window.
  if (WaylandSessionOffered() && !ParseSaverCommandLine(argc, argv).windowId) {
    UseWaylandEventSource();
    InstallWaylandDirectDraw();
  } else {
    UseSdlEventSource();
    InstallSdlDirectDraw();
  }
  InstallGtkDialogBackend();
  InstallSdlDirectSound();
  InstallVorpGame();
  return AfxWinMain(argc, argv);
}
