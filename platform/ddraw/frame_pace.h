// How often the show's picture changes on the display. Its per-frame counters (burst steps, holds,
// the emblem's turn) were made for about 35 frames a second, so the classic pace keeps each frame
// on screen for a whole number of refreshes chosen to come nearest to that; the smooth pace shows a
// new frame on every refresh. Every presenter asks RefreshesPerFrame how many refreshes a frame
// stays, so that all of them keep the same even beat.
#pragma once

enum class FramePace {
  kClassic,  // about 35 frames a second, a whole fraction of the refresh rate
  kSmooth,   // one frame per refresh
};

// What a refresh rate that is not known (0 or less) is taken to be.
inline constexpr int kAssumedRefreshRate = 60;

// How many refreshes each frame is shown for at this rate (per second), at least 1. Where two
// counts come equally near, the lower frame rate wins (120 Hz: 30 rather than 40 a second).
int RefreshesPerFrame(int refreshRate, FramePace pace);

// The pace of this process's displays, classic until set. Set before the display is taken.
void SetFramePace(FramePace pace);
FramePace CurrentFramePace();
