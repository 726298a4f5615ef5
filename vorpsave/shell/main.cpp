// The program: the real forms of every service, then the application object takes over.
#include "platform/ddraw/sdl/sdl_ddraw.h"
#include "platform/dsound/sdl/sdl_dsound.h"
#include "platform/framework/winapp.h"
#include "platform/gtk/gtk_dialogs.h"
#include "platform/win/event_source.h"
#include "platform/win/signals.h"
#include "vorpsave/shell/saverapp.h"
#include "vorpsave/show/vorpgame.h"

CSaverApp theApp;

int main(int argc, char** argv) {
  // First, so that a host's signal is an orderly end from the earliest moment on.
  InstallTerminationSignals();
  BoundShutdownAfterTermination();
  UseSdlEventSource();
  InstallGtkDialogBackend();
  InstallSdlDirectDraw();
  InstallSdlDirectSound();
  InstallVorpGame();
  return AfxWinMain(argc, argv);
}
