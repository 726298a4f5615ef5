#include "vorpsave/saverapp.h"

#include <cstdio>

#include "platform/win/message_queue.h"
#include "platform/win/strings.h"
#include "platform/win/window.h"
#include "vorpsave/configdlg.h"
#include "vorpsave/saverwnd.h"

BOOL MatchSwitch(LPCSTR argument, LPCSTR letter) {
  if (argument == nullptr) {
    return FALSE;
  }
  // One mark at most is skipped: "-S" becomes "S" and matches "s", while "--s" becomes "-s" and
  // does not.
  if (*argument == '-' || *argument == '/') {
    ++argument;
  }
  return lstrcmpiA(argument, letter) == 0;
}

BOOL CSaverApp::InitInstance() {
  Enable3dControls();
  SetRegistryKey("Flarnex Screen Saver");
  LPCSTR argument = m_argc > 1 ? m_argv[1] : nullptr;
  if (argument == nullptr || MatchSwitch(argument, "c")) {
    CConfigDlg dialog(nullptr);
    // What the user chose is the dialog's business; a dialog that could not even be shown
    // (no display) is a failure of the program.
    if (dialog.DoModal() == -1) {
      SetExitCode(1);
    }
    return FALSE;
  }
  if (MatchSwitch(argument, "s")) {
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
  return FALSE;
}

int CSaverApp::Run() {
  for (;;) {
    while (PeekMessageA(&m_msgCur, nullptr, 0, 0, PM_REMOVE)) {
      if (m_msgCur.message == WM_QUIT) {
        // PM_REMOVE has taken the quit message out, so it is posted again with its exit code
        // before the loop is left.
        PostQuitMessage(static_cast<int>(m_msgCur.wParam));
        return ExitInstance();
      }
      if (!PreTranslateMessage(&m_msgCur)) {
        TranslateMessage(&m_msgCur);
        DispatchMessageA(&m_msgCur);
      }
    }
    // Sent, not posted: the step is finished before the queue is looked at again, so steps do not
    // pile up in it.
    SendMessageA(m_pMainWnd != nullptr ? m_pMainWnd->GetSafeHwnd() : nullptr, WM_TIMER, 0, 0);
  }
}
