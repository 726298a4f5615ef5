// What the show's effects may do to a frame: draw one of the show's pictures, play one of its
// sounds, work the display palette, change the texture. The show itself is the stage; the effects
// only keep their counters and decide.
#pragma once

#include "platform/win/wintypes.h"

enum class ShowPicture { kExplosion, kEmblem, kFirework, kLogo, kTitle, kWordmark };

// In the order the show loads them.
enum class ShowSound { kExplosion, kFirework, kBounce, kMaker, kTitle, kSecondTitle, kIntro, kLoop1, kLoop2, kLoop3 };
constexpr int kShowSoundCount = 10;

// The palette every picture of the show is drawn for: a range of entries each, so that one part
// of the picture can fade while the rest stays.
struct PaletteRange {
  int first;
  int count;
};
inline constexpr PaletteRange kTextureEntries{10, 64};   // the background texture's own colours
inline constexpr PaletteRange kBackgroundEntries{0, 74};  // the black and the texture together
// The title and the wordmark use 74 to 136; their flash whitens up to 138, and 137 and 138 are
// left black in every picture, so that no sprite flashes with them.
inline constexpr PaletteRange kTitleFlashEntries{74, 65};

class ShowStage {
 public:
  virtual ~ShowStage() = default;

  // Picture `index` of a series (0 for the single pictures) with its top-left corner at (x, y),
  // transparent where it holds index 0.
  virtual void Draw(ShowPicture picture, int index, int x, int y) = 0;
  virtual int PictureWidth(ShowPicture picture) = 0;

  virtual bool IsLoaded(ShowSound sound) = 0;
  virtual BOOL GetSoundOn() = 0;
  virtual BOOL GetEffectsSound() = 0;
  virtual void SetEffectsSound(BOOL on) = 0;
  // A duplicate panned by the screen x it comes from; nothing when the sound is missing or off.
  virtual void PlaySoundAt(ShowSound sound, int x, int volume, int pitch) = 0;
  virtual void PlayDup(ShowSound sound) = 0;
  virtual void PlayDup(ShowSound sound, int volume, int pan, int pitch, BOOL loop) = 0;
  virtual void Play(ShowSound sound, int volume, int pan, int pitch, BOOL loop) = 0;
  virtual void FadeVolume(ShowSound sound, int volume, DWORD durationMs, BOOL stopAtEnd) = 0;

  virtual void SavePalette() = 0;
  virtual void StartFadeToColor(int first, int count, BYTE red, BYTE green, BYTE blue, DWORD durationMs) = 0;
  virtual void StartFadeToSaved(DWORD durationMs) = 0;
  virtual BOOL IsFading() = 0;
  virtual void FinishFade() = 0;
  virtual void RestoreSaved() = 0;

  virtual BOOL NextTexture() = 0;
};

// Whether a sound would be heard: it is loaded and the sound is on.
inline bool SoundWanted(ShowStage& stage, ShowSound sound) { return stage.IsLoaded(sound) && stage.GetSoundOn(); }

// The same for an effect's sound, which the effects-sound switch can also silence.
inline bool EffectSoundWanted(ShowStage& stage, ShowSound sound) {
  return SoundWanted(stage, sound) && stage.GetEffectsSound();
}
