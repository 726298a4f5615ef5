// The application object: one per program, constructed as a global before the entry point runs.
// AfxWinMain starts it up, calls InitInstance and, when that succeeds, Run; the program's exit
// status is what ExitInstance returns.
#pragma once

#include <initializer_list>
#include <string>

#include "platform/framework/object.h"
#include "platform/framework/wnd.h"
#include "platform/win/messages.h"
#include "platform/win/profile.h"
#include "platform/win/wintypes.h"

// The string resource that holds the application title.
constexpr UINT AFX_IDS_APP_TITLE = 57344;

class CWinApp : public CObject {
 public:
  // Without a name the title is taken from string resource AFX_IDS_APP_TITLE at start-up.
  explicit CWinApp(LPCSTR lpszAppName = nullptr);
  ~CWinApp() override;

  LPCSTR m_pszAppName = nullptr;
  LPCSTR m_pszRegistryKey = nullptr;  // null until SetRegistryKey
  LPCSTR m_pszProfileName = nullptr;  // the application title, once a registry key is set
  LPCSTR m_lpCmdLine = "";            // the arguments after the program name, joined by spaces
  HINSTANCE m_hInstance = nullptr;
  // The arguments as the run-time library splits them; argv[0] is the program.
  int m_argc = 0;
  char** m_argv = nullptr;
  // The main window; cleared when that window is destroyed.
  CWnd* m_pMainWnd = nullptr;

  virtual BOOL InitInstance();
  // The message loop: handles messages as they come, calls OnIdle while the queue is empty, and
  // returns ExitInstance() once the quit message arrives.
  virtual int Run();
  // Offers a queued message to its window's object; TRUE consumes it.
  virtual BOOL PreTranslateMessage(MSG* pMsg);
  // Idle-time work; return TRUE to be called again before waiting. The base has none.
  virtual BOOL OnIdle(LONG lCount);
  // The program's exit status: the code of the quit message the loop met, else what
  // SetExitCode gave (0 unless something failed).
  virtual int ExitInstance();

  // The look of dialog controls follows the desktop theme, so there is nothing to turn on.
  BOOL Enable3dControls() { return TRUE; }
  // From now on the profile integers are kept under this key in the user's settings, in the
  // profile named after the application title (platform/win/profile.h says where that is).
  void SetRegistryKey(LPCSTR lpszRegistryKey);
  // Read with the default when there is no registry key, no file, or no such entry.
  virtual UINT GetProfileInt(LPCSTR lpszSection, LPCSTR lpszEntry, int nDefault);
  std::string GetProfileString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszDefault = nullptr);
  BOOL WriteProfileInt(LPCSTR lpszSection, LPCSTR lpszEntry, int nValue);
  // Several entries of one section at once: all of them are stored, or none.
  BOOL WriteProfileInts(LPCSTR lpszSection, std::initializer_list<ProfileInt> entries);

  // Start-up done by the entry point before InitInstance: instance, arguments, title.
  void StartUp(int argc, char** argv);
  void SetExitCode(int code) { m_nExitCode = code; }

 protected:
  // The message the loop is looking at.
  MSG m_msgCur{};

 private:
  ProfileName Profile() const;

  std::string m_appName;
  std::string m_registryKey;
  std::string m_cmdLine;
  int m_nExitCode = 0;
};

// The application object, or null before it is constructed.
CWinApp* AfxGetApp();
// The main window of the application, or null.
CWnd* AfxGetMainWnd();
HINSTANCE AfxGetInstanceHandle();

// The program's entry: starts the application object up and runs it; returns the exit status.
int AfxWinMain(int argc, char** argv);
