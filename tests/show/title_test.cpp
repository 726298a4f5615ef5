/*
 * Drives the title sequence frame by frame on a bare show module and a fake stage that records
 * draws, sounds and palette calls. One update is one frame of 16 ms, so the tests can count how
 * many frames each state lasts. The sequence leads from waiting through the shown title, a palette
 * fade and its way back to a flash, and then waits again. Random choices come from the module's
 * generator, seeded the same for each test.
 */
#include <gtest/gtest.h>

#include "tests/show/fake_stage.h"
#include "vorpsave/show_logic/title.h"

namespace {

class TitleTest : public ::testing::Test {
 protected:
  TitleTest() {
    show.random.Seed(7);
    show.frameDelta = 16;
  }
  // Frames until the state changes; the state it reached.
  int RunUntilLeaving(TitleState state, int limit = 10000) {
    // The limit ends the loop if the state is never left; the count then comes back as the limit
    // and fails the caller's comparison.
    int frames = 0;
    while (show.title.state == state && frames < limit) {
      UpdateTitleSequence(show, stage);
      ++frames;
    }
    return frames;
  }
  void StartNow() {
    // With no time left the next update starts the sequence. After a finished run this also
    // replaces the new wait of 25 seconds or more.
    show.title.waitMs = 0;
    UpdateTitleSequence(show, stage);
    ASSERT_EQ(show.title.state, TitleState::kTitleShown);
  }

  ShowModule show;
  FakeStage stage;
};

TEST_F(TitleTest, WaitsItsTimeAndRaisesTheFlag1500msBefore) {
  ArmTitleSequence(show);
  EXPECT_GE(show.title.waitMs, 20000);
  EXPECT_LE(show.title.waitMs, 40000);
  EXPECT_EQ(show.title.waitMs % 1000, 0);
  // The first frame leaves 1516 ms, still above the mark, and the second exactly 1500, which
  // already raises the flag.
  show.title.waitMs = 1532;
  UpdateTitleSequence(show, stage);
  EXPECT_FALSE(show.sequence);
  UpdateTitleSequence(show, stage);
  EXPECT_TRUE(show.sequence);  // 1500 left
  EXPECT_TRUE(stage.draws.empty());
}

TEST_F(TitleTest, ARunGoesThroughEveryStateInItsFrames) {
  show.title.waitMs = 10;
  EXPECT_EQ(RunUntilLeaving(TitleState::kWaiting), 2);  // one frame counting down, one starting
  EXPECT_EQ(stage.sounds.at(0).how, "dup");
  EXPECT_EQ(stage.sounds.at(0).sound, ShowSound::kTitle);
  EXPECT_GE(show.title.titleY, 64);
  EXPECT_LE(show.title.titleY, 380);

  EXPECT_EQ(RunUntilLeaving(TitleState::kTitleShown), 11);  // with the start frame, 12 frames of plain display
  EXPECT_EQ(show.title.state, TitleState::kFirstFade);
  // Earlier entries are dropped so that the indexes below refer to this one frame.
  stage.palette.clear();
  UpdateTitleSequence(show, stage);  // the fade starts and is looked at in the same frame
  EXPECT_EQ(show.title.state, TitleState::kFading);
  ASSERT_EQ(stage.palette.size(), 2u);
  EXPECT_EQ(stage.palette[0], "save");
  const std::string d = std::to_string(show.title.fadeDuration);
  // The fade is chosen at random: entries 0 to 73 to white, or entries 10 to 73 to black, with the
  // same duration in the text.
  EXPECT_TRUE(stage.palette[1] == "to 0+74 white " + d || stage.palette[1] == "to 10+64 black " + d) << stage.palette[1];
  EXPECT_GE(show.title.fadeDuration, 2000);
  EXPECT_LE(show.title.fadeDuration, 5000);

  EXPECT_EQ(RunUntilLeaving(TitleState::kFading), stage.fadeLength);
  EXPECT_EQ(RunUntilLeaving(TitleState::kFadedHold), 25);
  EXPECT_EQ(stage.palette.back(), "back " + d);
  // The running fade has to be finished before the way back begins, and the way back takes the
  // same duration as the fade.
  EXPECT_EQ(stage.palette[stage.palette.size() - 2], "finish");
  EXPECT_EQ(RunUntilLeaving(TitleState::kFadingBack), stage.fadeLength + 1);
  EXPECT_EQ(RunUntilLeaving(TitleState::kRestoredHold), 8);
  stage.palette.clear();
  EXPECT_EQ(RunUntilLeaving(TitleState::kFlash), 1);  // no fade is running: the flash starts at once
  EXPECT_EQ(stage.palette, (std::vector<std::string>{"save", "to 74+65 white 1250"}));
  EXPECT_EQ(RunUntilLeaving(TitleState::kFlashing), stage.fadeLength + 1);
  EXPECT_EQ(stage.palette.back(), "restore");
  EXPECT_FALSE(show.sequence);
  // The wait after a run is drawn from a range 5 seconds higher than the one ArmTitleSequence
  // uses.
  EXPECT_GE(show.title.waitMs, 25000);
  EXPECT_LE(show.title.waitMs, 45000);
}

TEST_F(TitleTest, DrawsTheChosenPictureCentredFromTheStartFrameToTheLastFrameBeforeTheEnd) {
  int titles = 0, wordmarks = 0;
  for (int run = 0; run < 40; ++run) {
    SCOPED_TRACE(testing::Message() << "run " << run);
    stage.draws.clear();
    StartNow();
    // StartNow has already made one update, and that one draws, so the count begins at 1.
    int frames = 1;
    while (show.title.state != TitleState::kWaiting) {
      UpdateTitleSequence(show, stage);
      ++frames;
    }
    // A run of 100 updates must give 99 draws, as the last one only returns to waiting.
    ASSERT_EQ(static_cast<int>(stage.draws.size()), frames - 1);  // the end frame draws nothing
    for (std::size_t i = 0; i < stage.draws.size(); ++i) {
      SCOPED_TRACE(testing::Message() << "frame " << i + 1);
      const StageDraw& d = stage.draws[i];
      const bool wordmark = show.title.wordmarkChosen;
      ASSERT_EQ(d.picture, wordmark ? ShowPicture::kWordmark : ShowPicture::kTitle);
      ASSERT_EQ(d.x, wordmark ? 84 : 34);
      ASSERT_EQ(d.y, show.title.titleY);
      if (HasFailure()) return;
    }
    (show.title.wordmarkChosen ? wordmarks : titles)++;
  }
  EXPECT_GT(titles, 0);
  // The two pictures aren't equally likely; the wordmark must come up more often in 40 runs.
  EXPECT_GT(wordmarks, titles);
}

TEST_F(TitleTest, TheEndCapsTheTextureTimer) {
  // A timer above 25000 is cut down to it, while one at or below it stays as it is.
  for (auto [before, after] : {std::pair{27000, 25000}, std::pair{25000, 25000}, std::pair{3000, 3000}}) {
    SCOPED_TRACE(testing::Message() << "texture timer " << before);
    show.pilot.textureTimer = before;
    // The state is set directly, and with no fade running on the stage a single update ends the
    // sequence.
    show.title.state = TitleState::kFlashing;
    UpdateTitleSequence(show, stage);
    ASSERT_EQ(show.title.state, TitleState::kWaiting);
    ASSERT_EQ(show.pilot.textureTimer, after);
  }
}

TEST_F(TitleTest, SoundsFollowTheSoundSetting) {
  int second = 0, intro = 0;
  for (int run = 0; run < 60; ++run) {
    SCOPED_TRACE(testing::Message() << "run " << run);
    stage.sounds.clear();
    StartNow();
    while (show.title.state != TitleState::kWaiting) UpdateTitleSequence(show, stage);
    bool sawSecond = false, sawIntro = false;
    for (const StageSound& s : stage.sounds) {
      if (s.sound == ShowSound::kSecondTitle) {
        sawSecond = true;
        ASSERT_EQ(s.volume, 50);
      }
      if (s.sound == ShowSound::kIntro) {
        sawIntro = true;
        ASSERT_EQ(s.volume, 60);
      }
    }
    ASSERT_FALSE(sawSecond && sawIntro);  // the intro only answers a sequence without the second sound
    if (HasFailure()) return;
    // A bool adds 0 or 1, so these count the runs in which each sound was heard.
    second += sawSecond;
    intro += sawIntro;
  }
  EXPECT_GT(second, 0);
  EXPECT_GT(intro, 0);

  // With the sound off a whole run must not ask the stage for a single sound.
  stage.soundOn = FALSE;
  stage.sounds.clear();
  StartNow();
  while (show.title.state != TitleState::kWaiting) UpdateTitleSequence(show, stage);
  EXPECT_TRUE(stage.sounds.empty());
}

}  // namespace
