// A stage that records what the effects ask of it, for the show's logic tests.
#pragma once

#include <string>
#include <vector>

#include "vorpsave/show_logic/stage.h"

// One Draw call with its arguments as given, in call order.
struct StageDraw {
  ShowPicture picture;
  int index, x, y;
};

// One sound call of whatever kind. Values the call does not carry, or that the fake leaves out,
// stay 0.
struct StageSound {
  std::string how;  // "at", "dup", "dup+", "play", "fade"
  ShowSound sound;
  int x = 0, volume = 0, pitch = 0;
};

// Logs sound calls whatever the switches say: an empty `sounds` therefore proves that the effect
// itself asked the switches and kept quiet.
class FakeStage : public ShowStage {
 public:
  void Draw(ShowPicture picture, int index, int x, int y) override { draws.push_back({picture, index, x, y}); }
  int PictureWidth(ShowPicture picture) override {
    return picture == ShowPicture::kTitle ? 572 : picture == ShowPicture::kWordmark ? 472 : 100;
  }
  // One answer for all sounds; a test cannot unload a single one.
  bool IsLoaded(ShowSound) override { return soundsLoaded; }
  BOOL GetSoundOn() override { return soundOn; }
  BOOL GetEffectsSound() override { return effectsSound; }
  void SetEffectsSound(BOOL on) override { effectsSound = on; }
  void PlaySoundAt(ShowSound sound, int x, int volume, int pitch) override {
    sounds.push_back({"at", sound, x, volume, pitch});
  }
  void PlayDup(ShowSound sound) override { sounds.push_back({"dup", sound}); }
  void PlayDup(ShowSound sound, int volume, int, int pitch, BOOL) override {
    sounds.push_back({"dup+", sound, 0, volume, pitch});
  }
  void Play(ShowSound sound, int volume, int, int pitch, BOOL) override {
    sounds.push_back({"play", sound, 0, volume, pitch});
  }
  void FadeVolume(ShowSound sound, int volume, DWORD, BOOL) override { sounds.push_back({"fade", sound, 0, volume}); }

  void SavePalette() override { palette.push_back("save"); }
  void StartFadeToColor(int first, int count, BYTE red, BYTE, BYTE, DWORD durationMs) override {
    // Only red decides the colour's name, so a fade of 10 entries from entry 5 in 200 ms reads "to
    // 5+10 white 200" if red is not 0, and "black" otherwise.
    palette.push_back("to " + std::to_string(first) + "+" + std::to_string(count) + (red ? " white " : " black ") +
                      std::to_string(durationMs));
    fadeFrames = fadeLength;
  }
  void StartFadeToSaved(DWORD durationMs) override {
    palette.push_back("back " + std::to_string(durationMs));
    fadeFrames = fadeLength;
  }
  // A fade lasts for `fadeLength` questions.
  BOOL IsFading() override { return fadeFrames > 0 && fadeFrames-- > 0; }
  void FinishFade() override { palette.push_back("finish"); }
  void RestoreSaved() override { palette.push_back("restore"); }
  BOOL NextTexture() override {
    ++textureChanges;
    return TRUE;
  }

  std::vector<StageDraw> draws;
  std::vector<StageSound> sounds;
  std::vector<std::string> palette;
  // The defaults let everything sound; a test turns off the switch it is about.
  bool soundsLoaded = true;
  BOOL soundOn = TRUE;
  BOOL effectsSound = TRUE;
  // With 3, IsFading says yes three times after a fade starts and no from the fourth question on.
  // Time plays no part, so asking twice in a frame shortens the fade by a frame.
  int fadeLength = 3;
  int fadeFrames = 0;
  int textureChanges = 0;
};
