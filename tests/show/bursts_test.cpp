#include <gtest/gtest.h>

#include <utility>

#include "tests/show/fake_stage.h"
#include "tests/support/case_name.h"
#include "vorpsave/show_logic/bursts.h"

namespace {

struct BurstCase {
  const char* name;
  ShowPicture picture;
  void (*arm)(ShowModule&);
  void (*update)(ShowModule&, ShowStage&);
  std::vector<int> pictures;  // what one burst shows, frame by frame
  int pauseMin, pauseMax;     // frames without a picture between two bursts (reset frame included)
  int soundsPerBurst;
  int volumeMin, volumeMax, pitchMin, pitchMax;
};

std::vector<int> Range(int count, int repeat) {
  std::vector<int> out;
  for (int i = 0; i < count; ++i)
    for (int r = 0; r < repeat; ++r) out.push_back(i);
  return out;
}

class BurstTimingTest : public ::testing::TestWithParam<BurstCase> {};

// Every slot runs wait, burst, reset for thousands of frames; each burst must show its pictures in
// order, sound at its start with the volumes and pitches the effect allows, panned by its place.
TEST_P(BurstTimingTest, FollowsTheTimingTable) {
  const BurstCase& c = GetParam();
  ShowModule show;
  show.random.Seed(4242);
  FakeStage stage;
  c.arm(show);
  std::vector<std::vector<int>> seen(3);
  std::vector<int> lastDrawn(3, -1), burstStart(3, -1);
  int bursts = 0;
  for (int frame = 0; frame < 6000; ++frame) {
    SCOPED_TRACE(testing::Message() << "frame " << frame);
    stage.draws.clear();
    stage.sounds.clear();
    std::pair<int, int> before[3];  // a slot's place tells its pictures apart from the others'
    for (int s = 0; s < 3; ++s)
      before[s] = c.picture == ShowPicture::kExplosion ? std::pair{show.explosions[s].x, show.explosions[s].y}
                                                       : std::pair{show.fireworks[s].x, show.fireworks[s].y};
    c.update(show, stage);
    for (const StageSound& sound : stage.sounds) {
      ASSERT_EQ(sound.how, "at");
      ASSERT_GE(sound.volume, c.volumeMin);
      ASSERT_LE(sound.volume, c.volumeMax);
      ASSERT_GE(sound.pitch, c.pitchMin);
      ASSERT_LE(sound.pitch, c.pitchMax);
    }
    int soundIndex = 0;
    for (const StageDraw& d : stage.draws) {
      ASSERT_EQ(d.picture, c.picture);
      int slot = 0;
      while (slot < 3 && before[slot] != std::pair{d.x, d.y}) ++slot;
      ASSERT_LT(slot, 3);
      ASSERT_GE(d.x, 10);
      ASSERT_LE(d.x, 500);
      ASSERT_GE(d.y, 10);
      ASSERT_LE(d.y, 350);
      if (seen[slot].empty()) {
        if (lastDrawn[slot] >= 0) {
          const int pause = frame - lastDrawn[slot] - 1;
          ASSERT_GE(pause, c.pauseMin);
          ASSERT_LE(pause, c.pauseMax);
        } else {
          // first burst: a wait of 25 to 100 frames, the reset frame, then the short wait
          ASSERT_GE(frame, 25 + c.pauseMin);
          ASSERT_LE(frame, 100 + c.pauseMax);
        }
      }
      if (static_cast<int>(seen[slot].size()) < c.soundsPerBurst) {
        ASSERT_LT(soundIndex, static_cast<int>(stage.sounds.size()));
        ASSERT_EQ(stage.sounds[soundIndex++].x, d.x);
      }
      seen[slot].push_back(d.index);
      lastDrawn[slot] = frame;
      if (seen[slot].size() == c.pictures.size()) {
        ASSERT_EQ(seen[slot], c.pictures);
        seen[slot].clear();
        ++bursts;
      }
    }
    ASSERT_EQ(soundIndex, static_cast<int>(stage.sounds.size()));
    if (HasFailure()) return;  // the first faulty frame says it all; the later ones would repeat it
  }
  EXPECT_GT(bursts, 100);
}

INSTANTIATE_TEST_SUITE_P(
    Bursts, BurstTimingTest,
    ::testing::Values(BurstCase{"explosion", ShowPicture::kExplosion, ArmExplosions, UpdateExplosions, Range(10, 1), 3,
                                16, 1, 25, 80, -50, 30},
                      BurstCase{"firework", ShowPicture::kFirework, ArmFireworks, UpdateFireworks, Range(12, 2), 9, 49,
                                2, 25, 75, 0, 0}),
    NameFrom<&BurstCase::name>{});

TEST(BurstTest, TheSequenceHoldsBackNewBurstsButNotOnesUnderWay) {
  ShowModule show;
  FakeStage stage;
  show.explosions[0] = {0, 0, 40, 40};   // about to start
  show.explosions[1] = {4, 0, 200, 40};  // under way
  show.explosions[2] = {0, 7, 300, 40};  // waiting
  show.sequence = true;
  for (int i = 0; i < 20; ++i) UpdateExplosions(show, stage);
  ASSERT_EQ(stage.draws.size(), 6u);  // pictures 4 to 9 of the burst under way, nothing else
  for (const StageDraw& d : stage.draws) ASSERT_EQ(d.x, 200) << "picture " << d.index;
  EXPECT_TRUE(stage.sounds.empty());
  EXPECT_EQ(show.explosions[0].frame, 0);
  EXPECT_EQ(show.explosions[2].countdown, 7);

  show.sequence = false;
  stage.draws.clear();
  UpdateExplosions(show, stage);
  ASSERT_EQ(stage.sounds.size(), 1u);
  EXPECT_EQ(stage.sounds[0].x, 40);
  EXPECT_EQ(stage.draws[0].x, 40);
}

TEST(BurstTest, EffectSoundsOffOrMissingOnlySilenceTheBursts) {
  for (int variant = 0; variant < 3; ++variant) {
    SCOPED_TRACE(testing::Message() << "variant " << variant);
    ShowModule quiet, loud;
    FakeStage quietStage, loudStage;
    if (variant == 0) quietStage.effectsSound = FALSE;
    if (variant == 1) quietStage.soundOn = FALSE;
    if (variant == 2) quietStage.soundsLoaded = false;
    for (ShowModule* show : {&quiet, &loud}) {
      show->fireworks[0] = {0, 0, 1, 30, 30};
      show->fireworks[1].countdown = show->fireworks[2].countdown = 50;
    }
    UpdateFireworks(quiet, quietStage);
    UpdateFireworks(loud, loudStage);
    ASSERT_TRUE(quietStage.sounds.empty());
    ASSERT_EQ(loudStage.sounds.size(), 1u);
    ASSERT_EQ(quietStage.draws.size(), 1u);
  }
}

}  // namespace
