// The program: the real forms of every service, then the application object takes over.
#include "platform/ddraw/sdl/sdl_ddraw.h"
#include "platform/dsound/sdl/sdl_dsound.h"
#include "platform/framework/winapp.h"
#include "platform/gtk/gtk_dialogs.h"
#include "platform/win/event_source.h"
#include "platform/win/signals.h"
#include "vorpsave/saverapp.h"
#include "vorpsave/vorpgame.h"

CSaverApp theApp;

int main(int argc, char** argv) {
  UseSdlEventSource();
  InstallGtkDialogBackend();
  InstallSdlDirectDraw();
  InstallSdlDirectSound();
  InstallVorpGame();
  InstallTerminationSignals();
  BoundShutdownAfterTermination();
  return AfxWinMain(argc, argv);
}
