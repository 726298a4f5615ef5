// The application object of the saver: reads the switch, then either runs the settings dialog
// or opens the saver window and pumps the show until the window closes.
#pragma once

#include "platform/framework/winapp.h"
#include "platform/win/wintypes.h"

class CSaverApp : public CWinApp {
 public:
  BOOL InitInstance() override;
  // Drains the queue and, whenever it is empty, sends the main window a timer message: every
  // idle moment becomes one step of the show.
  int Run() override;

 private:
  void RunSettings();
  BOOL OpenSaver();
  // --window: the show in an ordinary window instead.
  BOOL OpenShowWindow();
  // Makes a window the program's main window, or deletes it, says why and fails the program.
  BOOL AdoptMainWindow(CWnd* window, BOOL created, const char* failure);
};
