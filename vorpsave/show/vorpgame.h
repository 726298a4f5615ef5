// The show: the saver's one game object. Started by the game window's first tick, it sets up the
// display and the sounds, and then draws one frame per tick: the turning, zooming background,
// the bursts, the emblem, the maker's logo and the title sequence, steered by the pilot.
#pragma once

#include <cstdint>
#include <memory>

#include "vorpsave/game/game.h"
#include "vorpsave/show_logic/rotozoom.h"
#include "vorpsave/show_logic/stage.h"
#include "vorpsave/show_logic/state.h"

class CDibG;
class CDirPalette;
class CDirPrimary;
class CDirSound;
class CDirSurface;
class CPalId;
class DirectDrawMgr;
class DirectSoundMgr;

// The pictures of the show, owned by the display manager.
struct ShowPictures {
  CDirSurface* emblem[4] = {};
  CDirSurface* explosion[10] = {};
  CDirSurface* firework[12] = {};
  CDirSurface* logo[12] = {};
  CDirSurface* title[1] = {};
  CDirSurface* wordmark = nullptr;
};

// Where the pictures come from: the bitmap resources prefix + 1 to prefix + count.
struct PictureSeries {
  const char* prefix;
  int count;
};
inline constexpr PictureSeries kEmblemSeries{"PYXLOGO", 4};
inline constexpr PictureSeries kExplosionSeries{"EXPLO", 10};
inline constexpr PictureSeries kFireworkSeries{"FIREW", 12};
inline constexpr PictureSeries kLogoSeries{"TREV", 12};
inline constexpr PictureSeries kTitleSeries{"FLARN", 1};
inline constexpr char kWordmarkName[] = "VANTREXA";

// A sound's pan from the screen x it comes from: far left -90 ... far right 90.
constexpr int PanForX(int x) {
  if (x < 64) return -90;
  if (x < 128) return -40;
  if (x <= 420) return 0;
  if (x <= 480) return 40;
  return 90;
}

class CVorpGame : public CGame {
 public:
  CVorpGame();
  ~CVorpGame() override;

  const char* GetRuntimeClassName() const override { return "CVorpGame"; }

  void StartGame(int nRunState, int nMode, DWORD dwFlags) override;
  void StopGame() override;
  void PauseGame() override;
  void ResumeGame() override;
  void EnterFullScreen() override;
  void LeaveFullScreen() override;
  void EnterWindowed() override {}
  void LeaveWindowed() override;
  // Paints the windowed picture through the windowed palette.
  void RedrawWindowed(CDC* pDC) override;
  void RenderFullScreen(CDC* pDC) override;
  void RenderWindowed(CDC*) override {}
  void ToggleSound() override;

  void SetUpDisplay();
  void ReleaseDisplay();
  void SetUpSounds();
  void ReleaseSounds();
  void PlaySoundAt(CDirSound* sound, int x, int volume, int pitch);
  BOOL NextTexture();
  BOOL LoadTextureResource();
  // The high-detail background at this angle, into a 640 x 480 picture row by row.
  void DrawRotozoomWindowed(CDibG* picture, const BYTE* texture, int angle);

  // For tests and the render tool.
  DirectSoundMgr* GetSoundManager() const { return m_pDSMgr; }
  CDirPalette* GetPalette() const { return m_pPalette; }
  CDirSound* GetSound(ShowSound sound) const;
  const BYTE* GetTexture() const { return m_pTexture.get(); }
  CDibG* GetWindowedPicture() const { return m_pWindowedDib; }
  // What the show keeps from one start to the next (tests and the render tool look at it, and
  // set the moment they need).
  ShowModule& Module() { return m_module; }
  const ShowPictures& Pictures() const { return m_pictures; }
  CPalId* GetWindowedPalette() const { return m_pWindowedPalette; }

 private:
  // The effects reach the show's pictures, sounds and palette through this.
  class Stage : public ShowStage {
   public:
    explicit Stage(CVorpGame& game) : game_(game) {}
    void Draw(ShowPicture picture, int index, int x, int y) override;
    int PictureWidth(ShowPicture picture) override;
    bool IsLoaded(ShowSound sound) override { return game_.GetSound(sound) != nullptr; }
    BOOL GetSoundOn() override { return game_.GetSoundOn(); }
    BOOL GetEffectsSound() override { return game_.GetEffectsSound(); }
    void SetEffectsSound(BOOL on) override { game_.SetEffectsSound(on); }
    void PlaySoundAt(ShowSound sound, int x, int volume, int pitch) override;
    void PlayDup(ShowSound sound) override;
    void PlayDup(ShowSound sound, int volume, int pan, int pitch, BOOL loop) override;
    void Play(ShowSound sound, int volume, int pan, int pitch, BOOL loop) override;
    void FadeVolume(ShowSound sound, int volume, DWORD durationMs, BOOL stopAtEnd) override;
    void SavePalette() override;
    void StartFadeToColor(int first, int count, BYTE red, BYTE green, BYTE blue, DWORD durationMs) override;
    void StartFadeToSaved(DWORD durationMs) override;
    BOOL IsFading() override;
    void FinishFade() override;
    void RestoreSaved() override;
    BOOL NextTexture() override { return game_.NextTexture(); }

   private:
    CVorpGame& game_;
  };

  // Draws the turning background into the locked back buffer at the chosen detail.
  void DrawBackground(BYTE* locked);
  CDirSound** SoundSlot(ShowSound sound);
  // The texture switch of the windowed presentation: a new texture, palette and picture.
  BOOL NextWindowedTexture();
  // For both texture switches: moves the show on to its next texture and names its bitmap resource.
  void NextTextureName(char (&name)[24]);
  // For both texture switches: keeps the new texture's 256 colours as red, green, blue bytes.
  void SetColourTable(const PALETTEENTRY* entries);
  void ReleaseWindowed();
  void DrawEffects();
  // The restore hook of the primary surface and the back buffer, and what it does for the show
  // that set them up last (a hook is a plain function).
  static BOOL RestoreLostSurfaces(CDirSurface* surface);
  BOOL RestoreSurfaces();
  static CVorpGame* s_pRestoring;

  // The show's module state: the texture, the pilot, the effects' counters and the title
  // sequence carry on where they were when the show is stopped and started again, and the
  // pictures are the display manager's while the display is set up. The program's one show lives
  // as long as the program, so this state does too; a show made anew starts afresh.
  ShowModule m_module;
  ShowPictures m_pictures;

  DirectDrawMgr* m_pDDMgr = nullptr;
  CDirPrimary* m_pPrimary = nullptr;
  CDirSurface* m_pBackBuffer = nullptr;
  CDirPalette* m_pPalette = nullptr;
  // Set while an Unlock of the back buffer has failed and none has worked since: the surface may
  // still be locked, and a locked surface refuses every Lock, blit and flip.
  BOOL m_bBackBufferHeld = FALSE;
  // Whether the palette is attached to the primary surface. Without it every frame is black, so
  // a refused attachment is asked for again each frame until the display takes it.
  BOOL m_bPaletteAttached = FALSE;
  // The windowed presentation's picture and palette; only a show switched to windowed mode
  // makes them, which the saver never does.
  CDibG* m_pWindowedDib = nullptr;
  CPalId* m_pWindowedPalette = nullptr;
  std::unique_ptr<BYTE[]> m_pTexture;
  DirectSoundMgr* m_pDSMgr = nullptr;
  CDirSound* m_pMakerSound = nullptr;
  CDirSound* m_pExplosionSound = nullptr;
  CDirSound* m_pFireworkSound = nullptr;
  CDirSound* m_pBounceSound = nullptr;
  CDirSound* m_pMusicLoops[3] = {};
  CDirSound* m_pTitleSound = nullptr;
  CDirSound* m_pSecondTitleSound = nullptr;
  CDirSound* m_pIntroSound = nullptr;
  BYTE m_colourTable[768] = {};
  // Angle, zoom and pan of the background.
  RotozoomView m_view;
  RotozoomPairs m_backgroundPairs;  // high detail's, kept from frame to frame
  std::int32_t m_nAngleSpeed = 0;
  BOOL m_bHighDetail = FALSE;
  Stage m_stage{*this};
};

// Makes the program's one show, the first time, and puts it in the place of the plain game
// (TheShow); later calls give the same show. It lives until the program ends.
CVorpGame& InstallVorpGame();
