// The show run without a screen or a speaker: memory display and sound devices, a manual clock
// stepped by a fixed frame interval, and counts of what happened. The render tool, the long-run
// test and the frame benchmark all drive the show this way.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/ddraw/memory/memory_ddraw.h"
#include "platform/dsound/memory/memory_dsound.h"
#include "platform/win/clock.h"
#include "vorpsave/show/vorpgame.h"

struct HeadlessOptions {
  int fps = 60;
  std::uint32_t seed = 1;  // the clock's time at the start, which the show seeds its random numbers with
  bool highDetail = false;
  bool sound = false;
  bool captureSound = false;  // keep the mixed sound (it grows by 176 kB a second)
  DWORD pitchExtra = 0;       // bytes beyond the width in every surface row
};

struct HeadlessCounts {
  int frames = 0;
  int titleSequences = 0;
  int textureChanges = 0;
  int musicChanges = 0;
};

class HeadlessShow {
 public:
  explicit HeadlessShow(const HeadlessOptions& options);
  // Stops the show if it still runs.
  ~HeadlessShow();
  HeadlessShow(const HeadlessShow&) = delete;
  HeadlessShow& operator=(const HeadlessShow&) = delete;

  // Starts the show as the game window's first tick does; false when its display set-up failed.
  bool Start();
  // Moves the clock on to the next frame's time and renders that frame.
  void RenderFrame();
  void Stop();

  // Keep a copy of what the next frames present (the front buffer at its flip), or stop keeping it.
  void KeepFrames(bool keep) { keepFrames_ = keep; }
  const std::vector<BYTE>& FramePixels() const { return pixels_; }  // 640 x 480, rows packed
  const PALETTEENTRY* FrameEntries() const { return entries_; }     // the entries in force now

  CVorpGame& Show() { return show_; }
  const HeadlessCounts& Counts() const { return counts_; }
  MemoryDirectDraw& Display() { return *display_; }
  MemoryDirectSound& Sound() { return *sound_; }
  ManualClock& Clock() { return clock_; }

 private:
  HeadlessOptions options_;
  ManualClock clock_;
  MemoryDirectDraw* display_;
  MemoryDirectSound* sound_;
  // A show of its own, so that every run starts as a freshly started program does.
  CVorpGame show_;
  bool started_ = false;
  // Frame times follow the interval exactly, except that a frame which itself took longer (a
  // texture change waits for its fades) pushes the following ones back.
  std::uint32_t base_ = 0;
  bool keepFrames_ = false;
  std::vector<BYTE> pixels_;
  PALETTEENTRY entries_[256] = {};
  HeadlessCounts counts_;
};
