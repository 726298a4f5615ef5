/*
 * Checks volume fades step by step under a manual clock. FadeVolume puts a change on the manager's
 * list, and each Update works out the volume from the time since the fade was made, sends it to
 * the buffer and drops the change once it is done. The clock has to move between steps, because
 * Update does nothing twice in the same millisecond.
 */
#include <gtest/gtest.h>

#include "dsndmgr/scales.h"
#include "dsndmgr/volumefade.h"
#include "sound_fixture.h"

namespace {

class FadeTest : public SoundTest {
 protected:
  void SetUp() override {
    CreateManager();
    // A loop that plays until stopped, and a one-shot of 100 ms.
    loop_ = ShortSound();
    once_ = ShortSound();
  }

  // Moves the clock to `ms` after the fade was made and steps the changes.
  BOOL StepAt(DWORD ms) {
    clock_.Set(fadeMade_ + ms);
    return mgr_.Update();
  }
  // Call this before FadeVolume with no clock change in between; otherwise the times given to
  // StepAt are not the fade's own.
  void MarkFadeMade() { fadeMade_ = clock_.Now(); }

  // Both sounds are made alike and last 100 ms. Whether one loops depends on the flag passed to
  // Play, and some tests loop once_ as well.
  CDirSound* loop_ = nullptr;
  CDirSound* once_ = nullptr;
  DWORD fadeMade_ = 0;
};

}  // namespace

TEST_F(FadeTest, FadeInRunsInAStraightLineAndEndsOnTarget) {
  ASSERT_TRUE(loop_->Play(5, 0, 0, TRUE));
  MarkFadeMade();
  ASSERT_TRUE(loop_->FadeVolume(100, 4000, FALSE));
  const auto* fade = static_cast<const CVolumeFade*>(mgr_.Changes().Head());
  ASSERT_NE(fade, nullptr);
  EXPECT_EQ(fade->Start(), 5);
  EXPECT_EQ(fade->Target(), 100);

  // The percentage is start plus distance times elapsed over duration, cut to a whole number: at
  // 1000 ms, 5 + 95 * 1000 / 4000 = 28.75 gives 28.
  const struct {
    DWORD at;
    int percent;
  } steps[] = {{1, 5}, {16, 5}, {100, 7}, {1000, 28}, {2000, 52}, {3999, 99}, {4000, 100}};
  for (const auto& s : steps) {
    ASSERT_TRUE(StepAt(s.at)) << s.at;
    ASSERT_EQ(Info(loop_).volume, PercentToHundredthsDb(s.percent)) << s.at;
  }
  EXPECT_TRUE(mgr_.Changes().IsEmpty());
  EXPECT_TRUE(Info(loop_).playing);

  // Nothing left to do: the step says so, and the volume stays where the fade left it.
  EXPECT_FALSE(StepAt(5000));
  EXPECT_EQ(Info(loop_).volume, 0);
}

TEST_F(FadeTest, FadeOutStopsTheLoopInItsLastStep) {
  ASSERT_TRUE(loop_->Play(100, 0, 0, TRUE));
  MarkFadeMade();
  ASSERT_TRUE(loop_->FadeVolume(0, 6000, TRUE));
  EXPECT_TRUE(StepAt(5999));
  EXPECT_TRUE(Info(loop_).playing);
  // The distance covered is what gets truncated: 99.98 becomes 99, so 1 percent is left and the
  // loop is not yet silent.
  EXPECT_EQ(Info(loop_).volume, PercentToHundredthsDb(1));
  // A late frame jumps straight to the end.
  EXPECT_TRUE(StepAt(7500));
  EXPECT_EQ(Info(loop_).volume, -10000);
  EXPECT_FALSE(Info(loop_).playing);
  EXPECT_TRUE(mgr_.Changes().IsEmpty());
}

TEST_F(FadeTest, AFadeOnASoundThatIsNotPlayingEndsWithoutTouchingTheVolume) {
  for (BOOL stopAtEnd : {FALSE, TRUE}) {
    SCOPED_TRACE(stopAtEnd);
    ASSERT_TRUE(loop_->SetVolumePercent(50));
    MarkFadeMade();
    ASSERT_TRUE(loop_->FadeVolume(100, 1000, stopAtEnd));
    backend_.ClearLog();
    ASSERT_TRUE(StepAt(10));
    ASSERT_TRUE(ObjectsOf("SetVolume").empty());
    // The stop at the end is still sent to a buffer that is not playing, but the volume must stay
    // at the 50 percent set above.
    ASSERT_EQ(ObjectsOf("Stop").size(), stopAtEnd ? 1u : 0u);
    ASSERT_EQ(Info(loop_).volume, -1000);
    ASSERT_TRUE(mgr_.Changes().IsEmpty());
  }
}

TEST_F(FadeTest, AOneShotThatFinishesEarlyKeepsTheLastVolumeSet) {
  ASSERT_TRUE(once_->Play(100, 0, 0, FALSE));
  MarkFadeMade();
  ASSERT_TRUE(once_->FadeVolume(0, 1000, FALSE));
  EXPECT_TRUE(StepAt(50));
  EXPECT_EQ(Info(once_).volume, PercentToHundredthsDb(95));
  // By time alone the fade would be at 85 percent here. Since the sound has ended, the change is
  // dropped and the 95 from the step before remains.
  EXPECT_TRUE(StepAt(150));  // the samples ran out at 100 ms
  EXPECT_EQ(Info(once_).volume, PercentToHundredthsDb(95));
  EXPECT_TRUE(mgr_.Changes().IsEmpty());
}

TEST_F(FadeTest, ZeroDurationSetsAtOnceAndQueuesNothing) {
  ASSERT_TRUE(loop_->Play(100, 0, 0, TRUE));
  // The stop flag has no effect without a duration: the loop goes on playing at the new volume.
  EXPECT_TRUE(loop_->FadeVolume(50, 0, TRUE));
  EXPECT_EQ(Info(loop_).volume, -1000);
  EXPECT_TRUE(mgr_.Changes().IsEmpty());
  EXPECT_TRUE(Info(loop_).playing);
}

TEST_F(FadeTest, ASecondFadeReplacesTheFirst) {
  ASSERT_TRUE(loop_->Play(100, 0, 0, TRUE));
  ASSERT_TRUE(once_->Play(100, 0, 0, TRUE));
  ASSERT_TRUE(once_->FadeVolume(50, 1000, FALSE));  // another sound's fade is left alone
  MarkFadeMade();
  ASSERT_TRUE(loop_->FadeVolume(0, 1000, TRUE));
  ASSERT_TRUE(loop_->FadeVolume(50, 2000, FALSE));
  ASSERT_NE(mgr_.Changes().Head(), nullptr);
  // Two changes remain, one for each sound, so the first fade of loop_ is gone and its stop at the
  // end with it.
  EXPECT_EQ(mgr_.Changes().Head()->Next()->Next(), nullptr);

  EXPECT_TRUE(StepAt(1000));
  // Halfway from 100 to 50 gives 75. The replaced fade would have reached 0 and stopped the loop
  // at this moment.
  EXPECT_EQ(Info(loop_).volume, PercentToHundredthsDb(75));
  EXPECT_TRUE(Info(loop_).playing);
  EXPECT_EQ(Info(once_).volume, -1000);
  // A fade whose target lies past the scale heads for its end.
  ASSERT_TRUE(loop_->FadeVolume(300, 1000, FALSE));
  EXPECT_EQ(static_cast<const CVolumeFade*>(mgr_.Changes().Head())->Target(), 100);
}

TEST_F(FadeTest, StepsAtMostOncePerMillisecond) {
  ASSERT_TRUE(loop_->Play(5, 0, 0, TRUE));
  MarkFadeMade();
  ASSERT_TRUE(loop_->FadeVolume(100, 4000, FALSE));
  EXPECT_TRUE(StepAt(2000));
  backend_.ClearLog();
  // The clock has not moved, so this returns TRUE without a single device call.
  EXPECT_TRUE(mgr_.Update());
  EXPECT_TRUE(Calls().empty());
}

TEST_F(FadeTest, UpdateWithNothingPendingRecordsTheTime) {
  // TRUE does not prove that a fade is pending: it is also the answer for a millisecond already
  // stepped.
  EXPECT_FALSE(mgr_.Update());
  // The same millisecond again counts as already stepped.
  EXPECT_TRUE(mgr_.Update());
  clock_.Advance(1);
  EXPECT_FALSE(mgr_.Update());
}

TEST_F(FadeTest, FadesGoOnWhenTheClockWrapsRound) {
  clock_.Set(0xFFFFFF00u);
  ASSERT_TRUE(loop_->Play(0, 0, 0, TRUE));
  MarkFadeMade();
  ASSERT_TRUE(loop_->FadeVolume(100, 1000, FALSE));
  // The clock reads 0xFFFFFF80 here and 0x100 at the next step. The unsigned difference from the
  // start is still 0x200, or 512 ms of 1000, which gives 51 percent.
  EXPECT_TRUE(StepAt(0x80));
  EXPECT_TRUE(StepAt(0x200));  // the counter is past zero now
  EXPECT_EQ(Info(loop_).volume, PercentToHundredthsDb(51));
  EXPECT_TRUE(StepAt(1000));
  EXPECT_EQ(Info(loop_).volume, 0);
}

TEST_F(FadeTest, ReleasingASoundTakesItsFadesAlong) {
  ASSERT_TRUE(loop_->Play(100, 0, 0, TRUE));
  ASSERT_TRUE(loop_->PlayDup(100, 0, 0, TRUE));
  auto* dup = static_cast<CDirSoundDup*>(loop_->Dups().Head());
  ASSERT_TRUE(loop_->FadeVolume(0, 1000, TRUE));
  ASSERT_TRUE(dup->FadeVolume(0, 1000, TRUE));
  ASSERT_TRUE(once_->Play(100, 0, 0, TRUE));
  ASSERT_TRUE(once_->FadeVolume(0, 1000, TRUE));

  mgr_.ReleaseSound(loop_);
  // Of three changes, those of the sound and of its duplicate must go with it, or a later Update
  // would step a fade on a released buffer. Head equal to tail leaves the one for once_.
  EXPECT_EQ(mgr_.Changes().Head(), mgr_.Changes().Tail());
  backend_.ClearLog();
  clock_.Advance(100);
  EXPECT_TRUE(mgr_.Update());
  EXPECT_EQ(ObjectsOf("SetVolume"), (std::vector<int>{Id(once_)}));
}
