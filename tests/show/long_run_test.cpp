#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "dsndmgr/dsndmgr.h"
#include "tools/render/headless_show.h"

namespace {

// Walks the sound's list of duplicates; the cast relies on every node in that list being a
// CDirSoundDup.
int PlayingDups(CDirSound* sound) {
  int playing = 0;
  for (CDirListNode* n = sound->Dups().Head(); n != nullptr; n = n->Next())
    playing += static_cast<CDirSoundDup*>(n)->IsPlaying() ? 1 : 0;
  return playing;
}

int DupCount(CDirSound* sound) {
  int count = 0;
  for (CDirListNode* n = sound->Dups().Head(); n != nullptr; n = n->Next()) ++count;
  return count;
}

// Half an hour of the show at 60 frames a second, as the saver would run it (less in the sanitizer
// build, which is ten times slower).
#ifndef FLARNEX_LONG_RUN_FRAMES
#define FLARNEX_LONG_RUN_FRAMES 100000
#endif
constexpr int kFrames = FLARNEX_LONG_RUN_FRAMES;
// Each comes round more than once in 3 334 frames (about a minute) on average.
constexpr int kRecurringAtLeast = kFrames * 3 / 10000;

TEST(ShowLongRun, ManyFramesSeeEverythingAndKeepNothingTooMany) {
  HeadlessOptions options;
  options.sound = true;
  options.seed = 20261222;
  HeadlessShow run(options);
  ASSERT_TRUE(run.Start());
  CVorpGame& show = run.Show();

  std::set<TitleState> titleStates;
  bool explosionsSeen[10] = {}, fireworksSeen[12] = {}, flew = false, logoRan = false;
  int mostPlaying[kShowSoundCount] = {};
  for (int frame = 0; frame < kFrames; ++frame) {
    run.RenderFrame();
    const ShowModule& m = show.Module();
    titleStates.insert(m.title.state);
    for (const ExplosionSlot& s : m.explosions)
      if (s.frame >= 1 && s.frame <= 10) explosionsSeen[s.frame - 1] = true;
    for (const FireworkSlot& s : m.fireworks)
      if (s.frame >= 0 && s.frame < 12 && s.countdown == 0) fireworksSeen[s.frame] = true;
    logoRan = logoRan || m.logo.position > 12;
    flew = flew || m.pilot.flying;
    if (frame % 4 == 0) {
      SCOPED_TRACE(testing::Message() << "frame " << frame);
      for (int i = 0; i < kShowSoundCount; ++i) {
        CDirSound* sound = show.GetSound(static_cast<ShowSound>(i));
        ASSERT_NE(sound, nullptr);
        mostPlaying[i] = std::max(mostPlaying[i], PlayingDups(sound));
      }
    }
  }

  EXPECT_EQ(titleStates, (std::set<TitleState>{TitleState::kWaiting, TitleState::kTitleShown, TitleState::kFirstFade,
                                                TitleState::kFading, TitleState::kFadedHold, TitleState::kFadingBack,
                                                TitleState::kRestoredHold, TitleState::kFlash, TitleState::kFlashing}));
  EXPECT_TRUE(std::all_of(std::begin(explosionsSeen), std::end(explosionsSeen), [](bool b) { return b; }));
  EXPECT_TRUE(std::all_of(std::begin(fireworksSeen), std::end(fireworksSeen), [](bool b) { return b; }));
  EXPECT_TRUE(logoRan);
  EXPECT_TRUE(flew);
  EXPECT_FALSE(show.GetEffectsSound());
  const HeadlessCounts& counts = run.Counts();
  EXPECT_GT(counts.titleSequences, kRecurringAtLeast);
  EXPECT_GT(counts.textureChanges, kRecurringAtLeast);
  EXPECT_GT(counts.musicChanges, kRecurringAtLeast);
  // A duplicate is made only when every one there is plays, so there are never more than played
  // at once (the effect sounds fell silent after half a minute and say little here), give or take
  // one that ran out within the frame that made a new one, before anyone looked.
  for (int i = 0; i < kShowSoundCount; ++i) {
    CDirSound* sound = show.GetSound(static_cast<ShowSound>(i));
    ASSERT_LE(DupCount(sound), std::max(mostPlaying[i] + 1, 1)) << "sound " << i;
  }

  run.Stop();
  EXPECT_EQ(run.Display().LiveObjects(), 0);
}

}  // namespace
