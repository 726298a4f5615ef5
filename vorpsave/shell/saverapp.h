// The application object of the saver: reads the switch, then either runs the settings dialog
// or opens the saver window and pumps the show until the window closes.
#pragma once

#include <optional>

#include "platform/ddraw/frame_pace.h"
#include "platform/framework/winapp.h"
#include "platform/win/wintypes.h"

class CSaverApp : public CWinApp {
 public:
  BOOL InitInstance() override;
  // Drains the queue and, whenever it is empty, sends the main window a timer message: every
  // idle moment becomes one step of the show.
  int Run() override;
  // The stored settings, except those that the command line set for this run.
  UINT GetProfileInt(LPCSTR lpszSection, LPCSTR lpszEntry, int nDefault) override;

 private:
  void RunSettings();
  // The pace the settings file asks for, classic unless it says smooth.
  FramePace StoredPace();
  BOOL OpenSaver();
  // --window: the show in an ordinary window instead.
  BOOL OpenShowWindow();

  // Set by the command line for this run of the show; unset: as stored.
  std::optional<bool> m_sound;
  std::optional<bool> m_highDetail;
};
