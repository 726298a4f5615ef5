// The program on Windows, flarnex.scr: the system's own form of every service, then the
// application object takes over. The Screen Saver Settings start it with its switch.
#include "platform/ddraw/windows/windows_ddraw.h"
#include "platform/dsound/windows/windows_dsound.h"
#include "platform/framework/winapp.h"
#include "platform/framework/windows/windows_dialogs.h"
#include "platform/win/event_source.h"
#include "platform/win/signals.h"
#include "vorpsave/shell/saver_command_line.h"
#include "vorpsave/shell/saverapp.h"
#include "vorpsave/show/vorpgame.h"

CSaverApp theApp;

// The C runtime splits the command line as the system's programs do; the switches and window
// handles the Screen Saver Settings pass are plain ASCII.
int main(int argc, char** argv) {
  InstallTerminationSignals();
  BoundShutdownAfterTermination();
  UseWindowsEventSource();
  InstallWindowsDirectDraw();
  InstallWindowsDirectSound();
  InstallWindowsDialogBackend();
  // /c:WINDOW: the settings dialog belongs to the Screen Saver Settings' window that asked for it.
  SetWindowsDialogOwner(ParseSaverCommandLine(argc, argv).ownerWindow);
  InstallVorpGame();
  return AfxWinMain(argc, argv);
}
