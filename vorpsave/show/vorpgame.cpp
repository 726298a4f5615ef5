#include "vorpsave/show/vorpgame.h"

#include "ddrawmgr/ddrawmgr.h"
#include "ddrawmgr/ddreport.h"
#include "ddrawmgr/dirpal.h"
#include "ddrawmgr/dirsurf.h"
#include "dsndmgr/dsndmgr.h"
#include "platform/win/clock.h"
#include "platform/win/keyboard.h"
#include "vorpsave/show_logic/bursts.h"
#include "vorpsave/show_logic/emblem.h"
#include "vorpsave/show_logic/pilot.h"
#include "vorpsave/show_logic/title.h"
#include "wingdib/wingload.h"

namespace {
constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;
constexpr int kTextureBytes = 64 * 64;
// The show reports a failed flip with a fixed place, its unit and this line number, instead of
// the line it happens to stand on, so that a report reads the same whatever the source around it.
constexpr int kFlipReportLine = 526;
// The background at the start: turning slowly, seen from the middle distance.
constexpr std::int32_t kStartAngleSpeed = 10;
constexpr int kStartZoom = 24000;
// Full screen, the picture fades in from black while the music comes up a little slower.
constexpr DWORD kFadeInMs = 3000;
constexpr DWORD kMusicFadeInMs = 4000;

bool KeyDown(int vk) { return (GetAsyncKeyState(vk) & 0x8000) != 0; }

PilotKeys ReadKeys() {
  PilotKeys keys;
  keys.shift = KeyDown(VK_SHIFT);
  keys.control = KeyDown(VK_CONTROL);
  keys.left = KeyDown(VK_LEFT);
  keys.right = KeyDown(VK_RIGHT);
  keys.up = KeyDown(VK_UP);
  keys.down = KeyDown(VK_DOWN);
  return keys;
}
}  // namespace

CVorpGame::CVorpGame() = default;

CVorpGame::~CVorpGame() { StopGame(); }

void CVorpGame::StartGame(int nRunState, int, DWORD) {
  ShowModule& show = m_module;
  m_nRunState = nRunState;
  const SaverSettings& settings = GetSettings();
  m_bHighDetail = settings.highDetail;
  SetSoundOn(settings.sound);

  m_pDSMgr = GetSoundOn() ? new DirectSoundMgr : nullptr;
  m_pDDMgr = new DirectDrawMgr;
  m_pPrimary = nullptr;
  m_pBackBuffer = nullptr;
  m_pPalette = nullptr;

  ProbeDIBFormat("", FALSE, 0);
  BuildSineTable(show.sine);
  m_view.angle = 0;
  m_nAngleSpeed = kStartAngleSpeed;
  m_view.zoom = kStartZoom;
  show.random.Seed(timeGetTime());
  m_pWindowedDib = nullptr;
  m_pWindowedPalette = nullptr;
  m_pTexture = std::make_unique<BYTE[]>(kTextureBytes);

  // The show always runs full screen, whatever mode it was asked for.
  SetMode(GAME_MODE_FULLSCREEN);
  show.previousFrameTime = show.currentFrameTime = timeGetTime();
  show.frameDelta = 0;
}

void CVorpGame::StopGame() {
  CGame::StopGame();
  ReleaseSounds();
  delete m_pDSMgr;
  m_pDSMgr = nullptr;
  ReleaseDisplay();
  delete m_pDDMgr;
  m_pDDMgr = nullptr;
  ReleaseWindowed();
  m_pTexture.reset();
}

void CVorpGame::PauseGame() {
  SetRunState(GAME_PAUSED);
  ResetFrameTiming(TRUE);
}

void CVorpGame::ResumeGame() {
  SetRunState(GAME_RUNNING);
  ResetFrameTiming(TRUE);
}

void CVorpGame::EnterFullScreen() {
  // The current texture again: the index steps back so that the switch lands on it.
  --m_module.textureIndex;
  NextTexture();
  SetUpDisplay();
  if (IsFatal()) return;
  SetUpSounds();
  if (m_pIntroSound != nullptr && GetSoundOn()) m_pIntroSound->PlayDup();
  const int loop = m_module.pilot.musicIndex;
  if (m_pMusicLoops[loop] != nullptr && GetSoundOn()) StartMusicLoop(m_stage, loop, kMusicFadeInMs);
  // The picture fades in from black.
  m_pPalette->Save();
  m_pPalette->SetRangeColor(0, kPaletteEntries, 0, 0, 0, 0);
  m_pPalette->StartFadeToEntries(0, kPaletteEntries, m_pPalette->GetSavedEntries(), kFadeInMs);
}

void CVorpGame::LeaveFullScreen() {
  ReleaseSounds();
  ReleaseDisplay();
}

void CVorpGame::LeaveWindowed() {
  ReleaseSounds();
  ReleaseDisplay();
}

void CVorpGame::SetUpDisplay() {
  ShowModule& show = m_module;
  ShowPictures& pictures = m_pictures;
  auto fail = [this] { SetFatal(); };

  if (m_pDDMgr->GetDirectDraw() != nullptr) m_pDDMgr->ReleaseAll(TRUE);
  // A failed Init shows in the next step.
  m_pDDMgr->Init(GetGameWindow(), kScreenWidth, kScreenHeight, 8, DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN);
  m_pPrimary = m_pDDMgr->CreatePrimary(DDSCAPS_FLIP | DDSCAPS_COMPLEX, DDSD_BACKBUFFERCOUNT, 1);
  if (m_pPrimary == nullptr) return fail();
  m_pBackBuffer = m_pDDMgr->GetAttachedSurface(m_pPrimary, DDSCAPS_BACKBUFFER);
  if (m_pBackBuffer == nullptr) return fail();
  m_bBackBufferHeld = FALSE;
  // Every call of a frame goes to one of these two, so they see a lost picture too.
  s_pRestoring = this;
  m_pPrimary->SetRestoreHook(&CVorpGame::RestoreLostSurfaces);
  m_pBackBuffer->SetRestoreHook(&CVorpGame::RestoreLostSurfaces);
  m_pBackBuffer->Clear(FALSE);
  m_pPrimary->Flip(nullptr);

  const auto load = [this](CDirSurface** out, const PictureSeries& series) {
    return m_pDDMgr->LoadSurfaceSeries(out, 1, series.count, series.prefix, nullptr, 0, 0) == series.count;
  };
  if (!load(pictures.emblem, kEmblemSeries)) return fail();
  const CDirSurface* emblem = pictures.emblem[0];
  PlaceEmblem(show, emblem->GetWidth(), emblem->GetHeight());
  if (!load(pictures.explosion, kExplosionSeries)) return fail();
  ArmExplosions(show);
  if (!load(pictures.firework, kFireworkSeries)) return fail();
  ArmFireworks(show);
  if (!load(pictures.logo, kLogoSeries)) return fail();
  if (!load(pictures.title, kTitleSeries)) return fail();
  pictures.wordmark = m_pDDMgr->LoadSurface(kWordmarkName, 0, 0);
  if (pictures.wordmark == nullptr) return fail();
  ArmTitleSequence(show);

  m_pPalette = m_pDDMgr->CreatePalette(m_colourTable, DDPCAPS_8BIT);
  if (m_pPalette == nullptr) return fail();
  m_bPaletteAttached = m_pPrimary->SetPalette(m_pPalette, 0);
}

void CVorpGame::ReleaseDisplay() {
  if (m_pDDMgr != nullptr && m_pPalette != nullptr) m_pPalette->FinishFade();
  // The pictures go with the manager's surfaces.
  if (m_pDDMgr != nullptr) m_pDDMgr->ReleaseAll(TRUE);
  m_pictures = {};
  if (s_pRestoring == this) s_pRestoring = nullptr;
  m_pPalette = nullptr;
  m_bPaletteAttached = FALSE;
  m_pBackBuffer = nullptr;
  m_pPrimary = nullptr;
}

void CVorpGame::RenderFullScreen(CDC*) {
  ShowModule& show = m_module;
  if (IsFatal()) return;
  if (!m_bPaletteAttached) m_bPaletteAttached = m_pPrimary->SetPalette(m_pPalette, 0);
  show.previousFrameTime = show.currentFrameTime;
  show.currentFrameTime = timeGetTime();
  show.frameDelta = static_cast<int>(show.currentFrameTime - show.previousFrameTime);

  if (!show.sequence) RunPilot(show, m_stage, ReadKeys(), m_nAngleSpeed, m_view);
  m_pPalette->UpdateFade();
  if (m_pDSMgr != nullptr) m_pDSMgr->Update();
  if (m_bBackBufferHeld && m_pBackBuffer->Unlock() == DD_OK) m_bBackBufferHeld = FALSE;
  // Low detail leaves every other pixel unwritten, so those must be black.
  if (!m_bHighDetail) m_pBackBuffer->Clear(FALSE);

  BYTE* locked = m_pBackBuffer->Lock(nullptr);
  if (locked == nullptr) return;  // no picture this time; the next tick tries again
  m_view.angle = static_cast<std::int32_t>(static_cast<std::uint32_t>(m_view.angle) +
                                           static_cast<std::uint32_t>(m_nAngleSpeed));
  DrawBackground(locked);
  // Sprites and the flip would only be refused by a surface still locked; the next frame lets it
  // go first.
  m_bBackBufferHeld = m_pBackBuffer->Unlock() != DD_OK;
  if (m_bBackBufferHeld) return;

  DrawEffects();

  const HRESULT result = m_pPrimary->Flip(nullptr);
  if (result != DD_OK) ReportDDResult("vorpgame", kFlipReportLine, result);
}

// Later ones are drawn over earlier ones.
void CVorpGame::DrawEffects() {
  ShowModule& show = m_module;
  UpdateExplosions(show, m_stage);
  UpdateEmblem(show, m_stage);
  UpdateFireworks(show, m_stage);
  UpdateMakerLogo(show, m_stage);
  UpdateTitleSequence(show, m_stage);
}
