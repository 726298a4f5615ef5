#include "vorpsave/shell/saverapp.h"

#include <cstdio>

#include "platform/win/host_window.h"
#include "platform/win/message_queue.h"
#include "platform/win/strings.h"
#include "platform/win/window.h"
#include "vorpsave/dialogs/configdlg.h"
#include "vorpsave/game/settings.h"
#include "vorpsave/game/theshow.h"
#include "vorpsave/shell/saver_command_line.h"
#include "vorpsave/shell/saverwnd.h"
#include "vorpsave/shell/showwnd.h"

namespace {

// What is stored, with what the command line sets for this run over it. One background runs per
// output behind a locker, so it plays sound only when asked for; the little preview in the Screen
// Saver Settings never does.
SaverSettings SettingsForThisRun(CWinApp& app, const SaverCommandLine& line) {
  SaverSettings settings = ReadStoredSettings(app);
  if (line.background) settings.sound = FALSE;
  if (line.sound) settings.sound = *line.sound ? TRUE : FALSE;
  if (line.preview) settings.sound = FALSE;
  if (line.highDetail) settings.highDetail = *line.highDetail ? TRUE : FALSE;
  if (line.pace) settings.pace = *line.pace;
  return settings;
}

}  // namespace

BOOL CSaverApp::InitInstance() {
  Enable3dControls();
  SetRegistryKey("Flarnex Screen Saver");
  const SaverCommandLine line = ParseSaverCommandLine(m_argc, m_argv);
  switch (line.mode) {
    case SaverMode::Settings:
      RunSettings();
      return FALSE;
    case SaverMode::Show:
      // The id itself is not repeated: it may hold anything, terminal controls too.
      if (line.windowId && !LendHostWindow(line.windowId->c_str())) {
        std::fprintf(stderr, "flarnex: %s takes a window id (a decimal or 0x hexadecimal number)\n",
                     line.preview ? "/p" : "--window-id");
        SetExitCode(1);
        return FALSE;
      }
      if (line.background) DrawAsHostedBackground();
      {
        const SaverSettings settings = SettingsForThisRun(*this, line);
        SetFramePace(settings.pace);
        TheShow().SetSettings(settings);
      }
      return line.framed ? OpenShowWindow() : OpenSaver();
    case SaverMode::Help:
      std::fputs(SaverUsage(), stdout);
      return FALSE;
    case SaverMode::Version:
      std::printf("flarnex %s\n", FLARNEX_VERSION);
      return FALSE;
    case SaverMode::Error:
      std::fprintf(stderr, "flarnex: %s\n", line.error.c_str());
      SetExitCode(1);
      return FALSE;
    case SaverMode::Nothing:
      break;
  }
  return FALSE;
}

void CSaverApp::RunSettings() {
  CConfigDlg dialog(nullptr);
  // What the user chose is the dialog's business; a dialog that could not even be shown
  // (no display) is a failure of the program.
  if (dialog.DoModal() == -1) {
    SetExitCode(1);
  }
}

BOOL CSaverApp::AdoptMainWindow(CWnd* window, BOOL created, const char* failure) {
  if (!created) {
    delete window;
    // Not being able to show the saver is a failure, not a quiet success.
    std::fprintf(stderr, "flarnex: %s: %s\n", failure, GetWindowSystemErrorText());
    SetExitCode(1);
    return FALSE;
  }
  m_pMainWnd = window;
  return TRUE;
}

BOOL CSaverApp::OpenSaver() {
  auto* window = new CSaverWnd;
  return AdoptMainWindow(window, window->CreateFullScreen(), "cannot show the screen saver");
}

BOOL CSaverApp::OpenShowWindow() {
  auto* window = new CShowWnd;
  return AdoptMainWindow(window, window->CreateFramed(m_pszAppName), "cannot open a window");
}

int CSaverApp::Run() {
  for (;;) {
    while (PeekMessageA(&m_msgCur, nullptr, 0, 0, PM_REMOVE)) {
      if (m_msgCur.message == WM_QUIT) {
        PostQuitMessage(static_cast<int>(m_msgCur.wParam));
        return ExitInstance();
      }
      if (!PreTranslateMessage(&m_msgCur)) {
        TranslateMessage(&m_msgCur);
        DispatchMessageA(&m_msgCur);
      }
    }
    SendMessageA(m_pMainWnd != nullptr ? m_pMainWnd->GetSafeHwnd() : nullptr, WM_TIMER, 0, 0);
  }
}
