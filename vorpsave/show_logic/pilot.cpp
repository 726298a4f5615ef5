/*
 * Turns real or simulated keys into spin, zoom and pan once per frame. RunPilot starts from the
 * real keys; once the idle time passes its limit the pilot takes over, and from the next frame Fly
 * replaces the keys with random ones until a real key ends the flight. Steer applies whichever
 * keys result, so a person and the pilot steer alike, while the timers and the clamping run only
 * in flight.
 */
#include "vorpsave/show_logic/pilot.h"

#include <algorithm>

namespace {
constexpr int kIdleBeforePilot = 32000;
constexpr int kTexturePeriod = 28000;
constexpr int kMusicPeriod = 24000;
constexpr int kEffectsSoundFor = 30000;

struct KeyHabit {
  int chance;  // of 100, each frame the key is free
  int holdRange, holdBase;
  int restRange, restBase;
};
constexpr KeyHabit kShiftHabit{5, 76, 25, 56, 20};
constexpr KeyHabit kUpHabit{5, 76, 25, 56, 20};
constexpr KeyHabit kDownHabit{15, 76, 50, 56, 20};
constexpr KeyHabit kLeftHabit{5, 151, 50, 76, 25};
constexpr KeyHabit kRightHabit{7, 151, 50, 76, 25};

// Held for a while, then rested, then pressed again by chance. The chance is drawn even for a
// blocked key, so the random sequence does not depend on the other keys.
bool Simulate(ShowRandom& random, PilotKeyTimer& key, const KeyHabit& habit, bool blocked) {
  // A press counts in its own frame, so a hold of 25 gives 25 pressed frames: the press and 24
  // countdowns, with the 25th releasing the key.
  if (key.hold > 0) {
    if (--key.hold == 0) {
      key.rest = random(habit.restRange) + habit.restBase;
      return false;
    }
    return true;
  }
  if (key.rest > 0) {
    --key.rest;
    return false;
  }
  if (random(100) < habit.chance && !blocked) {
    key.hold = random(habit.holdRange) + habit.holdBase;
    return true;
  }
  return false;
}

void Fly(ShowModule& show) {
  Pilot& p = show.pilot;
  ShowRandom& r = show.random;
  // Control keeps its real value, which is released in flight, so the pilot never pans.
  p.keys.shift = Simulate(r, p.shift, kShiftHabit, false);
  // Up yields to a down key still held from the last frame, but down is never blocked, so both can
  // be held and Steer then lets up win.
  p.keys.up = Simulate(r, p.up, kUpHabit, p.down.hold > 0);
  p.keys.down = Simulate(r, p.down, kDownHabit, false);
  p.keys.left = Simulate(r, p.left, kLeftHabit, p.right.hold > 0);
  p.keys.right = Simulate(r, p.right, kRightHabit, p.keys.left);
}

void RunTimers(ShowModule& show, ShowStage& stage) {
  Pilot& p = show.pilot;
  p.textureTimer += show.frameDelta;
  if (p.textureTimer > kTexturePeriod) {
    p.textureTimer = 0;
    stage.NextTexture();
  }
  p.musicTimer += show.frameDelta;
  if (p.musicTimer > kMusicPeriod) {
    p.musicTimer = 0;
    NextMusicLoop(show, stage);
  }
  p.effectsTimer += show.frameDelta;
  if (p.effectsTimer > kEffectsSoundFor && stage.GetEffectsSound()) {
    stage.SetEffectsSound(FALSE);
    p.effectsTimer = 0;
  }
}

void Steer(const PilotKeys& keys, std::int32_t& angleSpeed, RotozoomView& view) {
  const bool fast = keys.shift;
  if (!keys.control) {
    if (keys.left)
      angleSpeed += fast ? 4 : 1;
    else if (keys.right)
      angleSpeed -= fast ? 4 : 1;
    if (keys.up)
      view.zoom += fast ? 2200 : 700;
    else if (keys.down)
      view.zoom -= fast ? 2200 : 700;
    return;
  }
  if (keys.up)
    view.panV -= fast ? 7 : 2;
  else if (keys.down)
    view.panV += fast ? 7 : 2;
  if (keys.left)
    view.panU += fast ? 7 : 2;
  else if (keys.right)
    view.panU -= fast ? 7 : 2;
}

void Clamp(std::int32_t& angleSpeed, RotozoomView& view) {
  angleSpeed = std::clamp(angleSpeed, -40, 40);
  // The sign is kept, so a zoom already in range cannot cross zero: 16384 less 2200 is 14184,
  // which goes back to 16384.
  if (view.zoom > 0)
    view.zoom = std::max(std::min(view.zoom, 65536), 16384);
  else
    view.zoom = std::min(std::max(view.zoom, -65536), -16384);
}
}  // namespace

void RunPilot(ShowModule& show, ShowStage& stage, const PilotKeys& real, std::int32_t& angleSpeed,
              RotozoomView& view) {
  Pilot& p = show.pilot;
  p.keys = real;
  if (p.flying) {
    if (real.Any())
      p.flying = false;
    else
      Fly(show);
  }
  if (!p.flying && !real.Any()) {
    p.idleTime += show.frameDelta;
    if (p.idleTime > kIdleBeforePilot) {
      p.flying = true;
      p.idleTime = 0;
    }
  }
  if (p.flying) RunTimers(show, stage);
  Steer(p.keys, angleSpeed, view);
  if (p.flying) Clamp(angleSpeed, view);
}

// Needs the three loops to stay consecutive in ShowSound; index runs from 0 to 2.
ShowSound MusicLoop(int index) { return static_cast<ShowSound>(static_cast<int>(ShowSound::kLoop1) + index); }

void StartMusicLoop(ShowStage& stage, int index, DWORD fadeInMs) {
  stage.Play(MusicLoop(index), 5, 0, 0, TRUE);
  stage.FadeVolume(MusicLoop(index), 100, fadeInMs, FALSE);
}

void NextMusicLoop(ShowModule& show, ShowStage& stage) {
  if (!stage.GetSoundOn()) return;
  int& index = show.pilot.musicIndex;
  if (stage.IsLoaded(MusicLoop(index))) stage.FadeVolume(MusicLoop(index), 0, 6000, TRUE);
  // Moves on even when the next loop is not loaded, so its turn passes without music and the
  // rotation still goes on.
  index = index >= 2 ? 0 : index + 1;
  if (stage.IsLoaded(MusicLoop(index))) StartMusicLoop(stage, index, 4000);
}
