// The game object base: run state, presentation mode, pause, frame-rate bookkeeping, three
// switches and the windows the game is shown in. A concrete game replaces the hooks it needs.
#pragma once

#include "platform/framework/dc.h"
#include "platform/framework/frame_wnd.h"
#include "platform/framework/object.h"
#include "platform/framework/winapp.h"
#include "platform/framework/wnd.h"
#include "platform/win/wintypes.h"
#include "vorpsave/game/settings.h"

// Bits of the flags StartGame takes.
constexpr DWORD GAME_NO_WINDOWED = 0x1;
constexpr DWORD GAME_NO_FULLSCREEN = 0x2;

// Modes.
enum GameMode : int {
  GAME_MODE_NONE = 0,
  GAME_MODE_WINDOWED = 1,
  GAME_MODE_FULLSCREEN = 2,
};

// Run states: a game not started, and the two that the show uses.
enum GameRunState : int {
  GAME_NOT_STARTED = 0,
  GAME_RUNNING = 2,
  GAME_PAUSED = 3,
};

class CGame : public CObject {
 public:
  CGame();
  ~CGame() override;

  const char* GetRuntimeClassName() const override { return "CGame"; }

  virtual BOOL IsStarted();
  virtual void StartGame(int nRunState, int nMode, DWORD dwFlags);
  virtual void StopGame();
  virtual void PauseGame() {}
  virtual void ResumeGame() {}
  virtual void Resize(const SIZE* pSize);
  virtual void EnterFullScreen();
  virtual void LeaveFullScreen();
  virtual void EnterWindowed() {}
  virtual void LeaveWindowed() {}
  virtual void Redraw(CDC* pDC);
  virtual void RedrawFullScreen(CDC*) {}
  virtual void RedrawWindowed(CDC*) {}
  // One counted frame; the argument is not used.
  virtual void Tick(int);
  virtual void RenderFullScreen(CDC*) {}
  virtual void RenderWindowed(CDC*) {}
  virtual int GetRunState() { return m_nRunState; }
  virtual void SetRunState(int nRunState) { m_nRunState = nRunState; }
  virtual int GetMode() { return m_nMode; }
  virtual void SetMode(int nMode);
  virtual CWinApp* GetApp() { return m_pApp; }
  virtual CWnd* GetFrameWindow() { return m_pFrameWnd; }
  virtual CView* GetViewWindow() { return m_pViewWnd; }
  virtual BOOL IsPaused() { return m_nPauseCount > 0; }
  virtual void HoldPause(BOOL bHold) { m_nPauseCount += bHold ? 1 : -1; }
  virtual void ClearPause() { m_nPauseCount = 0; }
  virtual BOOL IsQuitRequested() { return m_bQuitRequested; }
  virtual void SetQuitRequested(BOOL bQuit);
  virtual void RequestQuit();
  virtual BOOL GetOption() { return m_bOption; }
  virtual void ToggleOption() { m_bOption ^= 1; }
  virtual void SetOption(BOOL bOption) { m_bOption = bOption; }
  virtual BOOL GetEffectsSound() { return m_bEffectsSound; }
  virtual void ToggleEffectsSound() { m_bEffectsSound ^= 1; }
  virtual void SetEffectsSound(BOOL bOn) { m_bEffectsSound = bOn; }
  virtual BOOL GetSoundOn() { return m_bSound; }
  virtual void ToggleSound() { m_bSound ^= 1; }
  virtual void SetSoundOn(BOOL bOn) { m_bSound = bOn; }
  virtual BOOL WindowedAllowed() { return (m_dwFlags & GAME_NO_WINDOWED) == 0; }
  virtual BOOL FullScreenAllowed() { return (m_dwFlags & GAME_NO_FULLSCREEN) == 0; }
  virtual BOOL IsFullScreen() { return m_nMode == GAME_MODE_FULLSCREEN; }
  virtual BOOL IsWindowed() { return m_nMode == GAME_MODE_WINDOWED; }
  virtual void ToggleMode() { SetMode(m_nMode == GAME_MODE_WINDOWED ? GAME_MODE_FULLSCREEN : GAME_MODE_WINDOWED); }
  virtual int GetFramesPerSecond() { return m_nFramesPerSecond; }
  virtual void ResetFrameTiming(BOOL bClearRate);
  virtual SIZE GetExtent() { return SIZE{m_nWidth, m_nHeight}; }
  virtual void SetExtent(const SIZE* pSize);
  // The settings the game starts with.
  const SaverSettings& GetSettings() const { return m_settings; }
  void SetSettings(const SaverSettings& settings) { m_settings = settings; }
  // The window the game draws into and plays from; the game window hands itself over before it
  // starts the game.
  HWND GetGameWindow() const { return m_hGameWnd; }
  void SetGameWindow(HWND hWnd) { m_hGameWnd = hWnd; }
  // Set by a game whose display cannot be set up; never cleared. The game window then closes the
  // saver, which ends with a failure status.
  BOOL IsFatal() const { return m_bFatal; }
  void SetFatal() { m_bFatal = TRUE; }

 protected:
  DWORD m_dwFlags = 0;
  int m_nRunState = GAME_NOT_STARTED;
  int m_nMode = GAME_MODE_NONE;
  int m_nPauseCount = 0;
  int m_nWidth = 640;
  int m_nHeight = 480;
  CWinApp* m_pApp = nullptr;
  // The window the game is shown in (the main window) and, when that is a frame, its view.
  CWnd* m_pFrameWnd = nullptr;
  CView* m_pViewWnd = nullptr;
  BOOL m_bOption = FALSE;
  BOOL m_bEffectsSound = TRUE;
  BOOL m_bSound = TRUE;
  BOOL m_bQuitRequested = FALSE;
  BOOL m_bFatal = FALSE;
  SaverSettings m_settings;
  HWND m_hGameWnd = nullptr;
  int m_nFramesPerSecond = -1;
  int m_nFrameCount = 0;
  DWORD m_dwWindowStart = 0;
  RECT m_rcSaved{};
  HMENU m_hSavedMenu = nullptr;

 private:
  // The frame's hooks exist only when the window the game is shown in is a frame.
  CFrameWnd* Frame() const;
};
