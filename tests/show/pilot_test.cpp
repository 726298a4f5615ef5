/*
 * Drives the pilot, which steers the background when no key has been pressed for a while, through
 * RunPilot one frame at a time. The fixture holds what a frame reads and changes: the module with
 * its timers, the recording stage, the angle speed and the view. Time passes only by `frameDelta`
 * per call, so the moments at which timers strike can be worked out exactly. The music change is
 * also called directly, without flying.
 */
#include <gtest/gtest.h>

#include "tests/show/fake_stage.h"
#include "vorpsave/show_logic/pilot.h"

namespace {

// Starts from a fixed seed, 16 ms a frame, zoom 24000 and angle speed 10; the expected values
// below are counted from these.
class PilotTest : public ::testing::Test {
 protected:
  PilotTest() {
    show.random.Seed(99);
    show.frameDelta = 16;
    view.zoom = 24000;
  }
  // Without an argument no key is down, which is what lets idle time grow and the pilot fly on.
  void Frame(const PilotKeys& keys = {}) { RunPilot(show, stage, keys, angleSpeed, view); }

  ShowModule show;
  FakeStage stage;
  std::int32_t angleSpeed = 10;
  RotozoomView view;
};

TEST_F(PilotTest, TakesOverAfterSevenSecondsWithoutAKey) {
  PilotKeys shift;
  shift.shift = true;
  for (int i = 0; i < 1000; ++i) Frame(shift);
  EXPECT_EQ(show.pilot.idleTime, 25000);  // a held key stops idle time from growing
  EXPECT_FALSE(show.pilot.flying);
  int frames = 0;
  while (!show.pilot.flying) {
    Frame();
    ++frames;
  }
  // Idle time starts at 25000 and has to gain 7000: 437 frames give 6992, which is too little, and
  // the 438th gives 7008.
  EXPECT_EQ(frames, 7000 / 16 + 1);
  EXPECT_EQ(show.pilot.idleTime, 0);
}

TEST_F(PilotTest, ARealKeyStopsThePilotAndCountsInTheSameFrame) {
  show.pilot.flying = true;
  show.pilot.up.hold = 30;  // the pilot was zooming in
  PilotKeys left;
  left.left = true;
  Frame(left);
  EXPECT_FALSE(show.pilot.flying);
  EXPECT_EQ(angleSpeed, 11);
  // The pilot's half-finished zoom is dropped with it; only the user's left key acts, taking the
  // angle speed from 10 to 11.
  EXPECT_EQ(view.zoom, 24000);
  EXPECT_EQ(show.pilot.textureTimer, 0);  // the long timers run only while the pilot flies
}

struct SteerCase {
  PilotKeys keys;
  // Values expected after one frame. Plain keys turn by 1 and zoom by 700, with shift by 4 and
  // 2200. Control pans instead, by 2 or with shift by 7, and leaves angle speed and zoom alone.
  int angleSpeed, zoom, panU, panV;
};

TEST_F(PilotTest, KeysSteerTheBackground) {
  auto K = [](bool shift, bool control, bool left, bool right, bool up, bool down) {
    return PilotKeys{shift, control, left, right, up, down};
  };
  for (const SteerCase& c : {
           SteerCase{K(false, false, true, false, false, false), 11, 24000, 0, 0},
           SteerCase{K(true, false, false, true, false, false), 6, 24000, 0, 0},
           SteerCase{K(false, false, true, true, true, true), 11, 24700, 0, 0},  // left and up win
           SteerCase{K(true, false, false, false, false, true), 10, 21800, 0, 0},
           SteerCase{K(false, true, true, false, true, false), 10, 24000, 2, -2},
           SteerCase{K(true, true, false, true, false, true), 10, 24000, -7, 7},
       }) {
    SCOPED_TRACE(testing::Message() << "keys shift " << c.keys.shift << " control " << c.keys.control << " left " << c.keys.left
                                    << " right " << c.keys.right << " up " << c.keys.up << " down " << c.keys.down);
    // Set anew for each case, since every frame adds to what the last one left.
    angleSpeed = 10;
    view = {0, 24000, 0, 0};
    Frame(c.keys);
    ASSERT_EQ(angleSpeed, c.angleSpeed);
    ASSERT_EQ(view.zoom, c.zoom);
    ASSERT_EQ(view.panU, c.panU);
    ASSERT_EQ(view.panV, c.panV);
  }
}

TEST_F(PilotTest, ClampsOnlyWhileFlying) {
  struct Case {
    std::int32_t zoom, angleSpeed, zoomAfter, angleAfter;
  };
  // The clamp holds the zoom's size between 16384 and 65536 and keeps its sign, so -1000 becomes
  // -16384; 0 counts as negative. The angle speed is held within 40 either way.
  for (const Case& c : {Case{14000, 45, 16384, 40}, Case{0, -45, -16384, -40}, Case{70000, 3, 65536, 3},
                        Case{-70000, 0, -65536, 0}, Case{-1000, 0, -16384, 0}}) {
    show.pilot.flying = true;
    // every key of the pilot resting: nothing but the clamp moves the view
    for (PilotKeyTimer* k : {&show.pilot.shift, &show.pilot.up, &show.pilot.down, &show.pilot.left, &show.pilot.right})
      *k = {0, 5};
    view.zoom = c.zoom;
    angleSpeed = c.angleSpeed;
    Frame();
    EXPECT_EQ(view.zoom, c.zoomAfter);
    EXPECT_EQ(angleSpeed, c.angleAfter);
  }
  show.pilot.flying = false;
  // Idle time at 0 keeps the pilot from taking over in this frame and clamping after all.
  show.pilot.idleTime = 0;
  angleSpeed = 45;
  view.zoom = 14000;
  Frame();
  EXPECT_EQ(angleSpeed, 45);
  EXPECT_EQ(view.zoom, 14000);
}

TEST_F(PilotTest, FlyingRunsTheLongTimers) {
  show.pilot.flying = true;
  show.frameDelta = 100;
  for (int i = 0; i < 600; ++i) Frame();  // one minute
  // A timer strikes on the first 100 ms step past its limit and starts over, so the second strike
  // comes at twice the first.
  EXPECT_EQ(stage.textureChanges, 2);     // at 28.1 s and 56.2 s
  int fades = 0;
  // Each music change fades one loop to 0 and another to 100; counting only the fades to 0 counts
  // a change once.
  for (const StageSound& s : stage.sounds) fades += s.how == "fade" && s.volume == 0;
  EXPECT_EQ(fades, 2);  // at 24.1 s and 48.2 s
  EXPECT_EQ(show.pilot.musicIndex, 2);
  EXPECT_FALSE(stage.effectsSound);  // off for good after 30 s
  EXPECT_GT(show.pilot.effectsTimer, 20000);

  // the pilot moved the background, always within its limits
  EXPECT_NE(view.zoom, 24000);
  EXPECT_GE(view.zoom, 16384);
  EXPECT_LE(view.zoom, 65536);
  EXPECT_LE(std::abs(angleSpeed), 40);
}

TEST_F(PilotTest, TheMusicRotatesThroughTheThreeLoopsOnlyWithSoundOn) {
  NextMusicLoop(show, stage);
  ASSERT_EQ(stage.sounds.size(), 3u);
  EXPECT_EQ(stage.sounds[0].how, "fade");
  EXPECT_EQ(stage.sounds[0].sound, ShowSound::kLoop1);
  EXPECT_EQ(stage.sounds[1].how, "play");
  EXPECT_EQ(stage.sounds[1].sound, ShowSound::kLoop2);
  // The new loop starts almost silent at 5 and is then faded up to 100 while the old one fades
  // out.
  EXPECT_EQ(stage.sounds[1].volume, 5);
  EXPECT_EQ(stage.sounds[2].how, "fade");
  EXPECT_EQ(stage.sounds[2].volume, 100);
  NextMusicLoop(show, stage);
  NextMusicLoop(show, stage);
  EXPECT_EQ(show.pilot.musicIndex, 0);
  EXPECT_EQ(stage.sounds.back().sound, ShowSound::kLoop1);

  stage.soundOn = FALSE;
  stage.sounds.clear();
  NextMusicLoop(show, stage);
  // With the sound off the index stays put too, so no loop is passed over unheard.
  EXPECT_EQ(show.pilot.musicIndex, 0);
  EXPECT_TRUE(stage.sounds.empty());
}

}  // namespace
