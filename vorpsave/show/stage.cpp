// How the effects reach the show's pictures, sounds and palette.
#include "ddrawmgr/dirpal.h"
#include "ddrawmgr/dirsurf.h"
#include "dsndmgr/dsndmgr.h"
#include "vorpsave/show/vorpgame.h"

namespace {
// The index is not checked: it must stay below 10 for explosions, 4 for the emblem and 12 for
// fireworks and the logo. The title and the wordmark ignore it.
CDirSurface* PictureOf(const ShowPictures& p, ShowPicture picture, int index) {
  switch (picture) {
    case ShowPicture::kExplosion: return p.explosion[index];
    case ShowPicture::kEmblem: return p.emblem[index];
    case ShowPicture::kFirework: return p.firework[index];
    case ShowPicture::kLogo: return p.logo[index];
    case ShowPicture::kTitle: return p.title[0];
    case ShowPicture::kWordmark: return p.wordmark;
  }
  return nullptr;
}
}  // namespace

void CVorpGame::Stage::Draw(ShowPicture picture, int index, int x, int y) {
  CDirSurface* surface = PictureOf(game_.m_pictures, picture, index);
  // The colour key leaves out the picture's background pixels, so the rotozoom shows around it.
  // RenderFullScreen unlocks the back buffer before any effect draws, since a locked surface
  // refuses blits.
  game_.m_pBackBuffer->BltFast(x, y, surface, nullptr, DDBLTFAST_SRCCOLORKEY);
}

int CVorpGame::Stage::PictureWidth(ShowPicture picture) { return PictureOf(game_.m_pictures, picture, 0)->GetWidth(); }

// Goes through the game's own cue, which turns x into a pan and drops the call when the sound is
// missing or sound is off.
void CVorpGame::Stage::PlaySoundAt(ShowSound sound, int x, int volume, int pitch) {
  game_.PlaySoundAt(game_.GetSound(sound), x, volume, pitch);
}

// Unlike PlaySoundAt, this and the calls below use the sound directly, so the caller must first
// know that it is loaded.
void CVorpGame::Stage::PlayDup(ShowSound sound) { game_.GetSound(sound)->PlayDup(); }

void CVorpGame::Stage::PlayDup(ShowSound sound, int volume, int pan, int pitch, BOOL loop) {
  game_.GetSound(sound)->PlayDup(volume, pan, pitch, loop);
}

void CVorpGame::Stage::Play(ShowSound sound, int volume, int pan, int pitch, BOOL loop) {
  game_.GetSound(sound)->Play(volume, pan, pitch, loop);
}

void CVorpGame::Stage::FadeVolume(ShowSound sound, int volume, DWORD durationMs, BOOL stopAtEnd) {
  game_.GetSound(sound)->FadeVolume(volume, durationMs, stopAtEnd);
}

void CVorpGame::Stage::SavePalette() { game_.m_pPalette->Save(); }

void CVorpGame::Stage::StartFadeToColor(int first, int count, BYTE red, BYTE green, BYTE blue, DWORD durationMs) {
  game_.m_pPalette->StartFadeToColor(first, count, red, green, blue, durationMs);
}

// Fades all 256 entries towards the last saved palette, so a save must come first.
// RenderFullScreen's UpdateFade call moves the fade on once per frame.
void CVorpGame::Stage::StartFadeToSaved(DWORD durationMs) {
  CDirPalette* palette = game_.m_pPalette;
  palette->StartFadeToEntries(0, 256, palette->GetSavedEntries(), durationMs);
}

BOOL CVorpGame::Stage::IsFading() { return game_.m_pPalette->IsFading(); }

void CVorpGame::Stage::FinishFade() { game_.m_pPalette->FinishFade(); }

void CVorpGame::Stage::RestoreSaved() { game_.m_pPalette->RestoreSaved(0); }
