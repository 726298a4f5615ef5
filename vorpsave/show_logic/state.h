// The show's state that lives for the whole program: its random numbers, the frame clock, the
// flags the effects share, and the counters of every effect. A restarted show carries on from it.
#pragma once

#include <cstdint>

#include "vorpsave/show_logic/random.h"
#include "vorpsave/show_logic/sine.h"

struct ExplosionSlot {
  int frame = 0;  // next picture; 10 or more: finished, picks a new place next
  int countdown = 0;  // frames until the next burst
  int x = 0;
  int y = 0;
};

struct FireworkSlot {
  int frame = 0;  // next picture; 12 or more: finished
  int countdown = 0;  // frames until the next burst
  int hold = 0;   // each picture stays for two frames
  int x = 0;
  int y = 0;
};

// Which way the emblem moves along one axis.
enum class EmblemDirection : int {
  kTowardsLarger = 1,  // right, or down
  kTowardsZero = 2,    // left, or up
};

struct EmblemMotion {
  int x = 0;
  int y = 0;
  int xStep = 0;
  int yStep = 0;
  EmblemDirection xDirection{};  // neither until the emblem is placed
  EmblemDirection yDirection{};
  int rightLimit = 0;
  int bottomLimit = 0;
  int frame = 0;  // which of the four pictures
  bool spinForward = true;
};

struct MakerLogo {
  int countdown = 50;  // frames until the next run
  int position = 0;    // place in the script
  int x = 0;
  int y = 0;
};

// The title sequence's steps, in the order it takes them.
enum class TitleState : int {
  kWaiting = 0,       // counting down to the next sequence
  kTitleShown = 1,    // the picture alone, for a few frames
  kFirstFade = 2,     // the background's fade to white or black starts
  kFading = 3,        // until that fade ends
  kFadedHold = 4,     // a pause with the background faded
  kFadingBack = 5,    // the background returns to its colours
  kRestoredHold = 6,  // a pause with the colours back
  kFlash = 7,         // the picture's flash to white starts
  kFlashing = 8,      // until it ends; then the palette snaps back
};

struct TitleSequence {
  TitleState state = TitleState::kWaiting;
  int waitMs = 0;      // while waiting: milliseconds until the next sequence
  int holdFrames = 0;  // while the title is shown and in the holds: frames left
  int fadeDuration = 0;
  int titleY = 0;
  bool wordmarkChosen = false;
  bool secondSoundPlayed = false;
};

// A key the pilot presses: how long it is held and how long it rests afterwards, in frames.
struct PilotKeyTimer {
  int hold = 0;
  int rest = 0;
};

struct PilotKeys {
  bool shift = false;
  bool control = false;
  bool left = false;
  bool right = false;
  bool up = false;
  bool down = false;

  bool Any() const { return shift || control || left || right || up || down; }
};

struct Pilot {
  PilotKeys keys;
  bool flying = false;
  int idleTime = 25000;  // milliseconds without a key while not flying
  // Milliseconds since the pilot last changed the texture, the music, the effects' sound.
  int textureTimer = 0;
  int musicTimer = 0;
  int effectsTimer = 0;
  PilotKeyTimer shift, up, down, left, right;
  int musicIndex = 0;
};

struct ShowModule {
  ShowRandom random;
  SineTable sine{};
  std::uint32_t previousFrameTime = 0;
  std::uint32_t currentFrameTime = 0;
  int frameDelta = 0;
  bool sequence = false;  // the title sequence runs or is about to: no new effects, no pilot
  bool freeze = false;    // a texture change is drawing its one frame: the emblem keeps still
  int textureIndex = 0;
  ExplosionSlot explosions[3];
  FireworkSlot fireworks[3];
  EmblemMotion emblem;
  MakerLogo logo;
  TitleSequence title;
  Pilot pilot;
};

