// The application object of the saver: reads the switch, then either runs the settings dialog
// or opens the saver window and pumps the show until the window closes.
#pragma once

#include "platform/framework/winapp.h"
#include "platform/win/wintypes.h"

// Whether `argument` is the switch `letter`: one leading '-' or '/' is allowed, then the rest
// must be the letter alone, in either case.
BOOL MatchSwitch(LPCSTR argument, LPCSTR letter);

class CSaverApp : public CWinApp {
 public:
  BOOL InitInstance() override;
  // Drains the queue and, whenever it is empty, sends the main window a timer message: every
  // idle moment becomes one step of the show.
  int Run() override;
};
