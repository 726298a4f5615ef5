/*
 * Keeps the current application object in g_pApp and drives it from start-up through the message
 * loop to an exit status. AfxWinMain fetches that object, has StartUp fill in arguments and title,
 * and enters Run only if InitInstance succeeds. The profile methods address settings by registry
 * key and title, and until SetRegistryKey is called reads give the default and writes fail.
 */
#include "platform/framework/winapp.h"

#include <array>

#include "platform/win/message_queue.h"
#include "platform/win/profile.h"
#include "platform/win/resources.h"
#include "platform/win/window.h"

namespace {
CWinApp* g_pApp = nullptr;
}

CWinApp::CWinApp(LPCSTR lpszAppName) {
  // Without a name m_pszAppName stays null, which tells StartUp to find a title.
  if (lpszAppName != nullptr) {
    m_appName = lpszAppName;
    m_pszAppName = m_appName.c_str();
  }
  g_pApp = this;
}

CWinApp::~CWinApp() {
  // An object constructed later may have taken the slot, so only the registered one clears it.
  if (g_pApp == this) {
    g_pApp = nullptr;
  }
}

CWinApp* AfxGetApp() { return g_pApp; }

CWnd* AfxGetMainWnd() { return g_pApp != nullptr ? g_pApp->m_pMainWnd : nullptr; }

HINSTANCE AfxGetInstanceHandle() { return GetModuleHandleA(nullptr); }

void CWinApp::StartUp(int argc, char** argv) {
  m_hInstance = AfxGetInstanceHandle();
  m_argc = argc;
  m_argv = argv;
  m_cmdLine.clear();
  for (int i = 1; i < argc; ++i) {
    if (i > 1) {
      m_cmdLine += ' ';
    }
    m_cmdLine += argv[i];
  }
  // Taken once the string is complete, since appending can move its buffer.
  m_lpCmdLine = m_cmdLine.c_str();
  if (m_pszAppName == nullptr) {
    std::array<char, 256> title{};
    if (LoadStringA(m_hInstance, AFX_IDS_APP_TITLE, title.data(), static_cast<int>(title.size())) > 0) {
      m_appName = title.data();
    } else if (argc > 0) {
      m_appName = argv[0];
    }
    m_pszAppName = m_appName.c_str();
  }
}

BOOL CWinApp::InitInstance() { return TRUE; }

int CWinApp::Run() {
  for (;;) {
    LONG idleCount = 0;
    // PM_NOREMOVE leaves the message queued for GetMessageA below. Once OnIdle returns FALSE,
    // GetMessageA waits; the idle count restarts at 0 after each message.
    while (!PeekMessageA(&m_msgCur, nullptr, 0, 0, PM_NOREMOVE) && OnIdle(idleCount)) {
      ++idleCount;
    }
    BOOL got = GetMessageA(&m_msgCur, nullptr, 0, 0);
    if (got <= 0) {
      // The quit message, or nothing can ever arrive any more (-1): either way the loop is over.
      return ExitInstance();
    }
    if (!PreTranslateMessage(&m_msgCur)) {
      TranslateMessage(&m_msgCur);
      DispatchMessageA(&m_msgCur);
    }
  }
}

BOOL CWinApp::PreTranslateMessage(MSG* pMsg) {
  CWnd* target = CWnd::FromHandle(pMsg->hwnd);
  return target != nullptr && target->PreTranslateMessage(pMsg);
}

BOOL CWinApp::OnIdle(LONG /*lCount*/) { return FALSE; }

int CWinApp::ExitInstance() {
  // After a quit message with wParam 3 this gives 3. If InitInstance failed before any message was
  // read, m_msgCur is still zeroed and m_nExitCode counts.
  return m_msgCur.message == WM_QUIT ? static_cast<int>(m_msgCur.wParam) : m_nExitCode;
}

void CWinApp::SetRegistryKey(LPCSTR lpszRegistryKey) {
  m_registryKey = lpszRegistryKey;
  m_pszRegistryKey = m_registryKey.c_str();
  // Copies the pointer as it is now: called before StartUp on an unnamed application, it stays
  // null and Profile() uses an empty name.
  m_pszProfileName = m_pszAppName;
  SetSystemProfileKey(m_registryKey);
}

ProfileName CWinApp::Profile() const { return {m_registryKey, m_pszProfileName != nullptr ? m_pszProfileName : ""}; }

UINT CWinApp::GetProfileInt(LPCSTR lpszSection, LPCSTR lpszEntry, int nDefault) {
  if (m_pszRegistryKey == nullptr) {
    // A negative default comes back as its unsigned equivalent: -1 gives 0xFFFFFFFF.
    return static_cast<UINT>(nDefault);
  }
  return ReadProfileInt(Profile(), lpszSection, lpszEntry, nDefault);
}

std::string CWinApp::GetProfileString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszDefault) {
  const std::string fallback = lpszDefault != nullptr ? lpszDefault : "";
  if (m_pszRegistryKey == nullptr) {
    return fallback;
  }
  return ReadProfileString(Profile(), lpszSection, lpszEntry, fallback);
}

BOOL CWinApp::WriteProfileInt(LPCSTR lpszSection, LPCSTR lpszEntry, int nValue) {
  if (m_pszRegistryKey == nullptr) {
    return FALSE;
  }
  const ProfileInt entry[] = {{lpszEntry, nValue}};
  return StoreProfileInts(Profile(), lpszSection, entry);
}

BOOL CWinApp::WriteProfileInts(LPCSTR lpszSection, std::initializer_list<ProfileInt> entries) {
  if (m_pszRegistryKey == nullptr) {
    return FALSE;
  }
  return StoreProfileInts(Profile(), lpszSection, entries);
}

int AfxWinMain(int argc, char** argv) {
  CWinApp* app = AfxGetApp();
  if (app == nullptr) {
    return 1;
  }
  app->StartUp(argc, argv);
  if (!app->InitInstance()) {
    // InitInstance may have made the window before failing; the loop never runs, so it is
    // destroyed here.
    if (app->m_pMainWnd != nullptr) {
      app->m_pMainWnd->DestroyWindow();
    }
    return app->ExitInstance();
  }
  return app->Run();
}
