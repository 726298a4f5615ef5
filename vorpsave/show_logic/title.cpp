/*
 * Runs the title sequence one state at a time: a wait, the picture alone, the background faded
 * away and back, then a flash of the picture. Step moves on at most one state per call, apart from
 * one fallthrough, and the drawing follows it, so the picture shows from the starting frame and is
 * gone in the ending one. ArmTitleSequence has to set the first wait, as the default of zero would
 * start a sequence at once.
 */
#include "vorpsave/show_logic/title.h"

namespace {
constexpr int kWarning = 1500;  // ms before the start from which the show is held back
constexpr int kShownFrames = 10;
constexpr int kDarkHoldFrames = 25;
constexpr int kBrightHoldFrames = 8;
constexpr DWORD kFlashMs = 1250;
// The pilot changes the texture past 28000 ms, so this cap leaves at least three more seconds of
// flight before the next change.
constexpr int kMaxTextureTimerAfter = 25000;

void Start(ShowModule& show, ShowStage& stage) {
  TitleSequence& t = show.title;
  t.state = TitleState::kTitleShown;
  t.holdFrames = kShownFrames;
  t.titleY = show.random(317) + 64;
  t.wordmarkChosen = show.random(100) < 75;
  if (SoundWanted(stage, ShowSound::kTitle)) stage.PlayDup(ShowSound::kTitle);
  // The chance is drawn only when the sound is wanted, so the sound settings alter the random
  // numbers that follow.
  if (SoundWanted(stage, ShowSound::kSecondTitle) && show.random(100) < 33) {
    stage.PlayDup(ShowSound::kSecondTitle, 50, 0, 0, FALSE);
    t.secondSoundPlayed = true;
  } else {
    t.secondSoundPlayed = false;
  }
}

void End(ShowModule& show) {
  TitleSequence& t = show.title;
  t.state = TitleState::kWaiting;
  show.sequence = false;
  t.waitMs = show.random(21) * 1000 + 25000;
  // A texture change is due at the latest a little after the sequence.
  if (show.pilot.textureTimer > kMaxTextureTimerAfter) show.pilot.textureTimer = kMaxTextureTimerAfter;
}

void Step(ShowModule& show, ShowStage& stage) {
  TitleSequence& t = show.title;
  switch (t.state) {
    case TitleState::kWaiting:
      if (t.waitMs > 0) {
        t.waitMs -= show.frameDelta;
        show.sequence = t.waitMs <= kWarning;
      } else {
        Start(show, stage);
      }
      return;
    case TitleState::kTitleShown:
      show.sequence = true;
      if (t.holdFrames > 0)
        --t.holdFrames;
      else
        t.state = TitleState::kFirstFade;
      return;
    case TitleState::kFirstFade:
      t.fadeDuration = show.random(3001) + 2000;
      // Saved before the fade starts, since the way back uses StartFadeToSaved.
      stage.SavePalette();
      // Both ranges end at entry 73, below the title's colours from 74, so the picture keeps its
      // own while the background fades.
      if (show.random(100) < 50)
        stage.StartFadeToColor(kBackgroundEntries.first, kBackgroundEntries.count, 255, 255, 255,
                               static_cast<DWORD>(t.fadeDuration));
      else
        stage.StartFadeToColor(kTextureEntries.first, kTextureEntries.count, 0, 0, 0,
                               static_cast<DWORD>(t.fadeDuration));
      t.state = TitleState::kFading;
      [[fallthrough]];  // the fade is looked at in the frame it starts
    case TitleState::kFading:
      if (stage.IsFading()) return;
      t.holdFrames = kDarkHoldFrames;
      if (SoundWanted(stage, ShowSound::kIntro) && !t.secondSoundPlayed && show.random(100) < 33)
        stage.PlayDup(ShowSound::kIntro, 60, 0, 0, FALSE);
      t.state = TitleState::kFadedHold;
      return;
    case TitleState::kFadedHold:
      // The decrement comes first, so a hold of 25 ends on the 25th call.
      if (--t.holdFrames > 0) return;
      stage.FinishFade();
      stage.StartFadeToSaved(static_cast<DWORD>(t.fadeDuration));
      t.state = TitleState::kFadingBack;
      return;
    case TitleState::kFadingBack:
      if (stage.IsFading()) return;
      t.holdFrames = kBrightHoldFrames;
      t.state = TitleState::kRestoredHold;
      return;
    case TitleState::kRestoredHold:
      if (--t.holdFrames > 0) return;
      t.state = TitleState::kFlash;
      return;
    case TitleState::kFlash:
      if (stage.IsFading()) return;
      stage.SavePalette();
      stage.StartFadeToColor(kTitleFlashEntries.first, kTitleFlashEntries.count, 255, 255, 255, kFlashMs);
      t.state = TitleState::kFlashing;
      return;
    case TitleState::kFlashing:
      if (stage.IsFading()) return;
      stage.RestoreSaved();
      End(show);
      return;
  }
}
}  // namespace

// random(21) gives 0 to 20, so the first wait is 20 to 40 seconds, in whole seconds.
void ArmTitleSequence(ShowModule& show) { show.title.waitMs = show.random(21) * 1000 + 20000; }

void UpdateTitleSequence(ShowModule& show, ShowStage& stage) {
  Step(show, stage);
  const TitleSequence& t = show.title;
  if (t.state == TitleState::kWaiting) return;
  const ShowPicture picture = t.wordmarkChosen ? ShowPicture::kWordmark : ShowPicture::kTitle;
  stage.Draw(picture, 0, TitleX(stage.PictureWidth(picture)), t.titleY);
}
