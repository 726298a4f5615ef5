/*
 * Drives single sounds and their duplicates through the memory device and checks the values that
 * reach its buffers. The setters convert percentages and pass the result to the device, and Play
 * combines them with starting the buffer. PlayDup leaves the sound's own buffer alone: it takes an
 * idle duplicate from the sound's list or makes a new one, and the list is ordered by last use.
 * Injected failures show what each call returns and what state it leaves behind.
 */
#include <gtest/gtest.h>

#include <string>

#include "dsndmgr/scales.h"
#include "sound_fixture.h"

TEST_F(SoundTest, PercentSettersSendTheScaleValues) {
  CreateManager();
  CDirSound* sound = ShortSound();

  // The read-back comes from the device's value, not from the percentage passed in: 49 is stored
  // as -1029 and returns as 50, while 150 is stored as 0 and returns as 100.
  const struct {
    int percent;
    LONG volume;
    int readBack;
  } volumes[] = {{100, 0, 100}, {0, -10000, 0}, {50, -1000, 50}, {1, -6643, 1},
                 {49, -1029, 50}, {5, -4321, 5}, {150, 0, 100}, {-20, -10000, 0}};
  for (const auto& v : volumes) {
    ASSERT_TRUE(sound->SetVolumePercent(v.percent)) << v.percent;
    ASSERT_EQ(Info(sound).volume, v.volume) << v.percent;
    ASSERT_EQ(sound->GetVolumePercent(), v.readBack) << v.percent;
  }

  for (int pan : {0, -100, 100, 37, -37, 250, -250}) {
    ASSERT_TRUE(sound->SetPanPercent(pan)) << pan;
    ASSERT_EQ(Info(sound).pan, PanFromPercent(pan)) << pan;
  }

  // Pitch is applied to the recorded 22050 Hz, not to the current frequency, so 0 restores 22050
  // even after the buffer was at 101. A pitch of 400 would give 110250 and is held at 99999.
  EXPECT_TRUE(sound->SetPitchPercent(100));
  EXPECT_EQ(Info(sound).frequency, 44100u);
  EXPECT_EQ(sound->CurrentFrequency(), 44100u);
  EXPECT_TRUE(sound->SetPitchPercent(400));
  EXPECT_EQ(Info(sound).frequency, 99999u);
  EXPECT_TRUE(sound->SetPitchPercent(-100));
  EXPECT_EQ(Info(sound).frequency, 101u);
  EXPECT_TRUE(sound->SetPitchPercent(0));
  EXPECT_EQ(Info(sound).frequency, 22050u);
  EXPECT_EQ(sound->CurrentFrequency(), 22050u);
}

TEST_F(SoundTest, FailedCallsGiveTheirFailureValues) {
  CreateManager();
  CDirSound* sound = ShortSound();
  ASSERT_TRUE(sound->SetVolume(-500));

  // An injected failure is used up by one call, so it is armed again for the second read. The 0
  // returned on failure is also the value of full volume, which is why the percentage becomes 100.
  backend_.FailCall("GetVolume", 1, DSERR_GENERIC);
  EXPECT_EQ(sound->GetVolume(), 0);
  backend_.FailCall("GetVolume", 1, DSERR_GENERIC);
  EXPECT_EQ(sound->GetVolumePercent(), 100);  // a failed read counts as full level

  ASSERT_TRUE(sound->Play());
  // A failed status read counts as not playing. The buffer itself was not stopped, so the next
  // read finds it playing again.
  backend_.FailCall("GetStatus", 1, DSERR_BUFFERLOST);
  EXPECT_FALSE(sound->IsPlaying());
  EXPECT_TRUE(sound->IsPlaying());

  ASSERT_TRUE(sound->SetFrequency(30000));
  backend_.FailCall("SetFrequency", 1, DSERR_GENERIC);
  // When the device refuses the change, the current frequency must stay at the last value it
  // accepted.
  EXPECT_FALSE(sound->SetPitchPercent(50));
  EXPECT_EQ(sound->CurrentFrequency(), 30000u);

  // The device refuses a value out of its range; the raw setters pass it on unchecked.
  EXPECT_FALSE(sound->SetFrequency(100001));
  EXPECT_EQ(sound->CurrentFrequency(), 30000u);
  EXPECT_FALSE(sound->SetVolume(1));
  EXPECT_FALSE(sound->SetPan(-10001));
}

TEST_F(SoundTest, PlayWithAFailingStepStillPlaysButSaysSo) {
  CreateManager();
  for (const char* failing : {"SetVolume", "SetPan", "SetFrequency", "Play", ""}) {
    SCOPED_TRACE(failing);
    // A new sound for each round starts at volume 0, pan 0 and 22050 Hz, so the step that failed
    // shows up as an unchanged default below.
    CDirSound* sound = ShortSound();
    if (*failing) backend_.FailCall(failing, 1, DSERR_INVALIDCALL);
    const BOOL played = sound->Play(50, 100, 100, TRUE);
    ASSERT_EQ(played, *failing ? FALSE : TRUE);

    // A failure does not cut the sequence short: the remaining steps still reach the device and
    // only the return value tells. The loop flag is recorded even when the device's Play fails.
    const MemorySoundBufferInfo info = Info(sound);
    ASSERT_EQ(info.playing, std::string(failing) != "Play");
    ASSERT_EQ(info.volume, std::string(failing) == "SetVolume" ? 0 : -1000);
    ASSERT_EQ(info.pan, std::string(failing) == "SetPan" ? 0 : 10000);
    ASSERT_EQ(info.frequency, std::string(failing) == "SetFrequency" ? 22050u : 44100u);
    ASSERT_EQ(sound->PlayFlags(), DSBPLAY_LOOPING);
  }
}

TEST_F(SoundTest, DuplicatesAreMadeWhenBusyAndReusedLeastRecentlyUsedFirst) {
  CreateManager();
  CDirSound* sound = ShortSound();

  // The starts are 10 ms apart and the sound lasts 100 ms, so the earlier duplicates are still
  // busy at each call and a new one has to be made.
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(sound->PlayDup());
    clock_.Advance(10);
  }
  const std::vector<int> made = ObjectsOf("Play");
  ASSERT_EQ(made.size(), 3u);
  EXPECT_EQ(ObjectsOf("DuplicateSoundBuffer").size(), 3u);
  for (int id : made) {
    SCOPED_TRACE(testing::Message() << "buffer " << id);
    ASSERT_TRUE(backend_.Buffer(id).playing);
    ASSERT_EQ(backend_.Buffer(id).original, Id(sound));
  }
  EXPECT_FALSE(Info(sound).playing);  // the sound's own buffer stays out of it

  // Once all three have finished, the first one started plays again.
  clock_.Advance(200);
  backend_.ClearLog();
  ASSERT_TRUE(sound->PlayDup());
  EXPECT_TRUE(ObjectsOf("DuplicateSoundBuffer").empty());
  EXPECT_EQ(ObjectsOf("Play"), (std::vector<int>{made[0]}));
  // ... and is now the most recently used.
  EXPECT_EQ(Id(static_cast<CDirSoundBuffer*>(sound->Dups().Tail())), made[0]);
  EXPECT_EQ(Id(static_cast<CDirSoundBuffer*>(sound->Dups().Head())), made[1]);
}

TEST_F(SoundTest, AReusedDuplicateStartsFromTheRecordedValuesAndKeepsItsLoopFlag) {
  CreateManager();
  CDirSound* sound = ShortSound();
  // Changed after the sound was made: a duplicate records it, but a reuse resets to the sound's.
  ASSERT_TRUE(sound->SetVolume(-300));
  ASSERT_TRUE(sound->PlayDup(20, -50, 100, TRUE));
  // New and reused duplicates go to the tail of the list, so the tail is the one just played.
  auto* looped = static_cast<CDirSoundDup*>(sound->Dups().Tail());
  EXPECT_EQ(looped->Owner(), sound);
  EXPECT_EQ(looped->RecordedVolume(), -300);
  const int loopedId = Id(looped);
  ASSERT_TRUE(sound->PlayDup());  // the first still loops, so a new one, played once
  const int onceId = Id(static_cast<CDirSoundBuffer*>(sound->Dups().Tail()));
  EXPECT_NE(onceId, loopedId);
  EXPECT_EQ(LastValue("Play", onceId), 0);

  // With both duplicates idle, the search starts at the head, where the looping one stands because
  // it was started first.
  sound->StopDups();
  backend_.ClearLog();
  ASSERT_TRUE(sound->PlayDup());
  // The full log shows that one status check was enough and nothing was duplicated. Volume goes to
  // the sound's recorded 0 rather than the duplicate's -300, and Play still carries the looping
  // flag (1) though this call did not ask for it.
  EXPECT_EQ(Calls(true), (std::vector<std::string>{
                             "GetStatus#" + std::to_string(loopedId) + "=0",
                             "SetVolume#" + std::to_string(loopedId) + "=0",
                             "SetPan#" + std::to_string(loopedId) + "=0",
                             "SetFrequency#" + std::to_string(loopedId) + "=22050",
                             "Play#" + std::to_string(loopedId) + "=1",
                         }));
  EXPECT_TRUE(backend_.Buffer(loopedId).looping);
}

TEST_F(SoundTest, AFailedDuplicationLeavesTheListAsItWas) {
  CreateManager();
  CDirSound* sound = ShortSound();
  ASSERT_TRUE(sound->PlayDup());
  // The first duplicate is still playing, so this call has to duplicate and meets the failure.
  // Head equal to tail then means that the list still holds just that one entry.
  backend_.FailCall("DuplicateSoundBuffer", 1, DSERR_OUTOFMEMORY);
  EXPECT_FALSE(sound->PlayDup());
  EXPECT_EQ(sound->Dups().Head(), sound->Dups().Tail());
  EXPECT_TRUE(sound->PlayDup());
  EXPECT_NE(sound->Dups().Head(), sound->Dups().Tail());
}
