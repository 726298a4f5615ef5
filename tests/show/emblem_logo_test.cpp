/*
 * Steps the bouncing emblem and the maker logo frame by frame against a recording stage. Each test
 * sets a few fields of a fresh ShowModule, calls the update function once per frame, then reads
 * back both the module's state and the draws and sounds the stage logged. The emblem has to be
 * placed before it is updated, because placing it sets the limits it bounces between; the logo
 * runs from the module's defaults. Draws pile up over the frames of a test, so their number tells
 * how many frames showed a picture.
 */
#include <gtest/gtest.h>

#include "tests/show/fake_stage.h"
#include "vorpsave/show_logic/emblem.h"

namespace {

TEST(EmblemTest, StartsInTheMiddleOfItsLimits) {
  ShowModule show;
  PlaceEmblem(show, 268, 268);
  // 371 + 268 = 639 and 211 + 268 = 479, so at its limits the picture still fits 640 by 480. The
  // start is half of each limit, rounded down: 185 and 105.
  EXPECT_EQ(show.emblem.x, 185);
  EXPECT_EQ(show.emblem.y, 105);
  EXPECT_EQ(show.emblem.rightLimit, 371);
  EXPECT_EQ(show.emblem.bottomLimit, 211);
  EXPECT_GE(show.emblem.xStep, 1);
  EXPECT_LE(show.emblem.xStep, 4);
}

struct BounceCase {
  int x;
  EmblemDirection xDirection;
  int xStep;
  int expectX;
  EmblemDirection expectDirection;
  // 50 more than x after the bounce: 371 + 50 = 421 at the right, 0 + 50 = 50 at the left.
  int soundX;
};

TEST(EmblemTest, BouncesAtTheLimitsOnTheFrameItReachesThem) {
  constexpr EmblemDirection kRight = EmblemDirection::kTowardsLarger, kLeft = EmblemDirection::kTowardsZero;
  // 368 + 3 lands exactly on the limit and must turn in that same frame; 370 + 5 = 375 and 2 - 7 =
  // -5 overshoot and are pulled back to 371 and 0.
  for (const BounceCase& c : {BounceCase{368, kRight, 3, 371, kLeft, 421}, BounceCase{370, kRight, 5, 371, kLeft, 421},
                              BounceCase{3, kLeft, 3, 0, kRight, 50}, BounceCase{2, kLeft, 7, 0, kRight, 50}}) {
    ShowModule show;
    FakeStage stage;
    PlaceEmblem(show, 268, 268);
    show.emblem.x = c.x;
    show.emblem.xDirection = c.xDirection;
    show.emblem.xStep = c.xStep;
    UpdateEmblem(show, stage);
    EXPECT_EQ(show.emblem.x, c.expectX);
    EXPECT_EQ(show.emblem.xDirection, c.expectDirection);
    // After a bounce the step may be anything from 2 to 20, against 1 to 4 at the start, so a
    // range is tested and not a value.
    EXPECT_GE(show.emblem.xStep, 2);
    EXPECT_LE(show.emblem.xStep, 20);
    ASSERT_EQ(stage.sounds.size(), 1u);
    EXPECT_EQ(stage.sounds[0].sound, ShowSound::kBounce);
    EXPECT_EQ(stage.sounds[0].x, c.soundX);
    EXPECT_EQ(stage.sounds[0].volume, 80);
    ASSERT_EQ(stage.draws.size(), 1u);
    EXPECT_EQ(stage.draws[0].x, c.expectX);
  }
}

TEST(EmblemTest, VerticalBounceSoundsFromTheEmblemsX) {
  ShowModule show;
  FakeStage stage;
  PlaceEmblem(show, 268, 268);
  // 210 + 4 = 214 is held at 211. x stays near its middle, so the one sound is the vertical
  // bounce's.
  show.emblem.y = 210;
  show.emblem.yStep = 4;
  UpdateEmblem(show, stage);
  EXPECT_EQ(show.emblem.y, 211);
  EXPECT_EQ(show.emblem.yDirection, EmblemDirection::kTowardsZero);
  ASSERT_EQ(stage.sounds.size(), 1u);
  EXPECT_EQ(stage.sounds[0].x, show.emblem.x + 50);
}

TEST(EmblemTest, SpinsOnePictureAFrameAndKeepsStillWhenFrozen) {
  ShowModule show;
  FakeStage stage;
  PlaceEmblem(show, 268, 268);
  show.emblem.frame = 3;
  UpdateEmblem(show, stage);  // spinning forward from the start: 3 -> 0
  EXPECT_EQ(stage.draws.back().index, 0);
  show.emblem.spinForward = false;
  UpdateEmblem(show, stage);  // backward: 0 -> 3
  EXPECT_EQ(stage.draws.back().index, 3);

  const EmblemMotion before = show.emblem;
  const ShowRandom random = show.random;
  show.freeze = true;
  UpdateEmblem(show, stage);
  EXPECT_EQ(stage.draws.back().index, before.frame);
  EXPECT_EQ(stage.draws.back().x, before.x);
  EXPECT_EQ(stage.draws.back().y, before.y);
  // Equal next numbers show that the frozen frame took none from the generator.
  EXPECT_EQ(show.random.Next(), ShowRandom(random).Next());
}

TEST(MakerLogoTest, FirstRunComesAfterFiftyFramesAtTheCornerAndPlaysTheScript) {
  ShowModule show;
  FakeStage stage;
  for (int i = 0; i < 50; ++i) UpdateMakerLogo(show, stage);
  EXPECT_TRUE(stage.draws.empty());
  std::vector<int> pictures;
  for (int i = 0; i < 38; ++i) {
    SCOPED_TRACE(testing::Message() << "frame " << i);
    stage.sounds.clear();
    UpdateMakerLogo(show, stage);
    ASSERT_EQ(stage.draws.size(), static_cast<size_t>(i + 1));
    ASSERT_EQ(stage.draws.back().x, 0);
    ASSERT_EQ(stage.draws.back().y, 0);
    pictures.push_back(stage.draws.back().index);
    // Sounds are cleared before each update, so this pins the single sound to the thirteenth
    // picture.
    ASSERT_EQ(stage.sounds.size(), i == 12 ? 1u : 0u);
    if (HasFailure()) return;
  }
  // The script's last entry marks the end and is never drawn, hence the - 1.
  EXPECT_EQ(pictures, std::vector<int>(std::begin(kMakerLogoScript), std::end(kMakerLogoScript) - 1));
  UpdateMakerLogo(show, stage);  // the end frame draws nothing and chooses the next place
  EXPECT_EQ(stage.draws.size(), 38u);
  EXPECT_GE(show.logo.countdown, 75);
  EXPECT_LE(show.logo.countdown, 200);
  EXPECT_GE(show.logo.x, 10);
  EXPECT_LE(show.logo.x, 500);
  EXPECT_GE(show.logo.y, 10);
  EXPECT_LE(show.logo.y, 350);
}

TEST(MakerLogoTest, WaitsForTheSequenceButFinishesARunUnderWay) {
  ShowModule show;
  FakeStage stage;
  show.logo.countdown = 3;
  show.sequence = true;
  for (int i = 0; i < 10; ++i) UpdateMakerLogo(show, stage);
  EXPECT_EQ(show.logo.countdown, 3);  // the wait does not run down either
  show.logo.countdown = 0;
  for (int i = 0; i < 10; ++i) UpdateMakerLogo(show, stage);
  EXPECT_TRUE(stage.draws.empty());
  show.sequence = false;
  UpdateMakerLogo(show, stage);
  show.sequence = true;
  // The run began with one picture above; these calls show the other 37, then the end frame, and
  // the last two find the next wait held back.
  for (int i = 0; i < 40; ++i) UpdateMakerLogo(show, stage);
  EXPECT_EQ(stage.draws.size(), 38u);
  EXPECT_EQ(stage.sounds.size(), 1u);
}

TEST(MakerLogoTest, SilentWithEffectSoundsOff) {
  ShowModule show;
  FakeStage stage;
  stage.effectsSound = FALSE;
  show.logo.countdown = 0;
  for (int i = 0; i < 39; ++i) UpdateMakerLogo(show, stage);
  EXPECT_EQ(stage.draws.size(), 38u);
  EXPECT_TRUE(stage.sounds.empty());
}

}  // namespace
