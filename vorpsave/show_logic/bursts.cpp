/*
 * Runs each burst slot as a small state machine driven once per drawn frame. A slot counts down
 * its wait, starts at picture 0 with a sound, steps through its pictures, and is then given a new
 * place and a new wait. Arming must come before the first update.
 */
#include "vorpsave/show_logic/bursts.h"

namespace {
constexpr int kExplosionPictures = 10;
constexpr int kFireworkPictures = 12;
// Lies beyond both picture counts, so a newly armed slot goes through PlaceNewBurst and gets its
// position before it is ever drawn.
constexpr int kFinished = 9999;

template <typename Slot>
void PlaceNewBurst(ShowModule& show, Slot& slot, int countdownRange, int countdownBase) {
  slot.frame = 0;
  // The base keeps the wait above zero: range 41 and base 8 with a draw of 0 wait 8 frames.
  slot.countdown = show.random(countdownRange) + countdownBase;
  slot.x = show.random(491) + 10;
  slot.y = show.random(341) + 10;
}
}  // namespace

void ArmExplosions(ShowModule& show) {
  for (ExplosionSlot& slot : show.explosions) {
    slot.frame = kFinished;
    slot.countdown = show.random(76) + 25;
  }
}

void ArmFireworks(ShowModule& show) {
  for (FireworkSlot& slot : show.fireworks) {
    slot.frame = kFinished;
    slot.hold = 1;
    slot.countdown = show.random(76) + 25;
  }
}

void UpdateExplosions(ShowModule& show, ShowStage& stage) {
  for (ExplosionSlot& slot : show.explosions) {
    if (slot.countdown > 0) {
      if (!show.sequence) --slot.countdown;
      continue;
    }
    if (slot.frame == 0) {
      if (show.sequence) continue;
      if (EffectSoundWanted(stage, ShowSound::kExplosion)) {
        // Separate locals fix the order of the two draws, which C++ leaves open between function
        // arguments.
        const int pitch = show.random(81) - 50;
        const int volume = show.random(56) + 25;
        stage.PlaySoundAt(ShowSound::kExplosion, slot.x, volume, pitch);
      }
    }
    if (slot.frame >= kExplosionPictures) {
      PlaceNewBurst(show, slot, 14, 2);
      continue;
    }
    stage.Draw(ShowPicture::kExplosion, slot.frame, slot.x, slot.y);
    ++slot.frame;
  }
}

void UpdateFireworks(ShowModule& show, ShowStage& stage) {
  for (FireworkSlot& slot : show.fireworks) {
    if (slot.countdown > 0) {
      if (!show.sequence) --slot.countdown;
      continue;
    }
    if (slot.frame == 0) {
      if (show.sequence) continue;
      // The first picture lasts two frames, so the sound starts twice, each with its own volume.
      if (EffectSoundWanted(stage, ShowSound::kFirework))
        stage.PlaySoundAt(ShowSound::kFirework, slot.x, show.random(51) + 25, 0);
    }
    if (slot.frame >= kFireworkPictures) {
      PlaceNewBurst(show, slot, 41, 8);
      continue;
    }
    // The picture is kept before the step, so the frame that advances still draws the old one.
    // Hold goes 1, 0, then -1, which resets it to 1: two frames per picture, 24 for all twelve.
    const int picture = slot.frame;
    if (--slot.hold < 0) {
      slot.hold = 1;
      ++slot.frame;
    }
    stage.Draw(ShowPicture::kFirework, picture, slot.x, slot.y);
  }
}
