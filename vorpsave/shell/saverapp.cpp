#include "vorpsave/shell/saverapp.h"

#include <cstdio>

#include "platform/win/host_window.h"
#include "platform/win/message_queue.h"
#include "platform/win/strings.h"
#include "platform/win/window.h"
#include "vorpsave/dialogs/configdlg.h"
#include "vorpsave/dialogs/settings_keys.h"
#include "vorpsave/shell/saver_command_line.h"
#include "vorpsave/shell/saverwnd.h"
#include "vorpsave/shell/showwnd.h"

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
        std::fputs("flarnex: --window-id takes a window id (a decimal or 0x hexadecimal number)\n", stderr);
        SetExitCode(1);
        return FALSE;
      }
      m_sound = line.sound;
      m_highDetail = line.highDetail;
      if (line.background) {
        DrawAsHostedBackground();
        // One background runs per output behind a locker: sound only when asked for.
        if (!m_sound) m_sound = false;
      }
      SetFramePace(line.pace.value_or(StoredPace()));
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

BOOL CSaverApp::OpenSaver() {
  auto* window = new CSaverWnd;
  if (!window->CreateFullScreen()) {
    delete window;
    // Not being able to show the saver is a failure, not a quiet success.
    std::fprintf(stderr, "flarnex: cannot show the screen saver: %s\n", GetWindowSystemErrorText());
    SetExitCode(1);
    return FALSE;
  }
  m_pMainWnd = window;
  return TRUE;
}

BOOL CSaverApp::OpenShowWindow() {
  auto* window = new CShowWnd;
  if (!window->CreateFramed(m_pszAppName)) {
    delete window;
    std::fprintf(stderr, "flarnex: cannot open a window: %s\n", GetWindowSystemErrorText());
    SetExitCode(1);
    return FALSE;
  }
  m_pMainWnd = window;
  return TRUE;
}

FramePace CSaverApp::StoredPace() {
  const std::string pace = GetProfileString(settings_keys::kSection, settings_keys::kPace);
  return lstrcmpiA(pace.c_str(), settings_keys::kSmoothPace) == 0 ? FramePace::kSmooth : FramePace::kClassic;
}

UINT CSaverApp::GetProfileInt(LPCSTR lpszSection, LPCSTR lpszEntry, int nDefault) {
  if (lstrcmpiA(lpszSection, settings_keys::kSection) == 0) {
    if (m_sound && lstrcmpiA(lpszEntry, settings_keys::kSound) == 0) return *m_sound ? 1 : 0;
    if (m_highDetail && lstrcmpiA(lpszEntry, settings_keys::kHighDetail) == 0) return *m_highDetail ? 1 : 0;
  }
  return CWinApp::GetProfileInt(lpszSection, lpszEntry, nDefault);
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
