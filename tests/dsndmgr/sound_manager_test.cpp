/*
 * Checks the manager's whole life on the memory device: creating it, loading waves from resources,
 * stopping, shutting down and reporting errors. Most tests compare the device's call log, so they
 * clear it just before the action of interest and read any ids they need while the sounds still
 * exist. New sounds go to the head of the manager's list, which is why stopping and releasing run
 * from newest to oldest. Failures are injected one call at a time, and the manager has to remain
 * usable after them.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>

#include "dsndmgr/dsreport.h"
#include "sound_fixture.h"
#include "tests/support/full_match.h"

using ::testing::ElementsAre;

TEST_F(SoundTest, WithoutADeviceEveryCallIsHarmless) {
  backend_.SetNoDevice(true);
  // The resource exists and is well formed, so the null from LoadWave below comes from the lack of
  // a device.
  module_.Add("WAVE", "EXPLO", WaveFile(1, RampSamples(100)));
  EXPECT_FALSE(mgr_.Create(nullptr, DSSCL_NORMAL));
  EXPECT_FALSE(mgr_.IsEnabled());

  EXPECT_EQ(mgr_.LoadWave("EXPLO", 0), nullptr);
  EXPECT_EQ(mgr_.CreateSound(100, 22050, 8, 1, FALSE, 0), nullptr);
  mgr_.StopAll();
  EXPECT_FALSE(mgr_.Update());
  mgr_.Shutdown();
  // The failed attempt to create the device is the only call; stopping, updating and shutting down
  // add none.
  EXPECT_THAT(Calls(), ElementsAre("DirectSoundCreate#0"));
}

TEST_F(SoundTest, RefusedCooperativeLevelReleasesTheDevice) {
  backend_.FailCall("SetCooperativeLevel", 1, DSERR_ALLOCATED);
  EXPECT_FALSE(mgr_.Create(nullptr, DSSCL_NORMAL));
  EXPECT_FALSE(mgr_.IsEnabled());
  // Creating a device is logged on object 0 with the new device's id as its value, which gives the
  // id expected in the next two calls.
  const std::string device = std::to_string(LastValue("DirectSoundCreate", 0));
  EXPECT_THAT(Calls(), ElementsAre("DirectSoundCreate#0", "SetCooperativeLevel#" + device,
                                   "Release#" + device));

  // The manager can try again and then works.
  CreateManager();
  EXPECT_NE(ShortSound(), nullptr);
}

TEST_F(SoundTest, LoadWaveReadsTheHeaderAndRefusesWhatDoesNotFit) {
  const std::vector<BYTE> samples = RampSamples(300);
  std::vector<BYTE> shortFile = WaveFile(1, samples);
  // One byte less than the 44-byte header.
  shortFile.resize(43);
  module_.Add("WAVE", "MONO", WaveFile(1, samples));
  module_.Add("WAVE", "STEREO", WaveFile(2, 22050, samples, 300));
  module_.Add("WAVE", "SHORT", shortFile);
  // The header claims 301 bytes where 300 follow; trusting it would read past the end of the
  // resource.
  module_.Add("WAVE", "OVERLONG", WaveFile(1, 22050, samples, 301));
  module_.Add("WAVE", "EMPTY", WaveFile(1, 22050, {}, 0));
  // A valid wave under another resource type must not be found, as the lookup goes by type as well
  // as name.
  module_.Add(RT_BITMAP, "PICTURE", WaveFile(1, samples));
  CreateManager();

  const struct {
    const char* name;
    bool loads;
    WORD channels;
    WORD blockAlign;
    DWORD avgBytesPerSec;
  } cases[] = {
      {"MONO", true, 1, 1, 22050},   {"STEREO", true, 2, 2, 44100}, {"SHORT", false, 0, 0, 0},
      {"OVERLONG", false, 0, 0, 0},  {"MISSING", false, 0, 0, 0},   {"PICTURE", false, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Cleared for each case, so that the empty log below proves a bad file is refused before any
    // buffer is made for it.
    backend_.ClearLog();
    CDirSound* sound = mgr_.LoadWave(c.name, 0);
    if (!c.loads) {
      ASSERT_EQ(sound, nullptr);
      ASSERT_TRUE(Calls().empty());
      continue;
    }
    ASSERT_NE(sound, nullptr);
    ASSERT_EQ(mgr_.Sounds().Head(), sound);
    const MemorySoundBufferInfo info = Info(sound);
    ASSERT_EQ(info.format.wFormatTag, WAVE_FORMAT_PCM);
    ASSERT_EQ(info.format.nChannels, c.channels);
    ASSERT_EQ(info.format.nSamplesPerSec, 22050u);
    // Block align is channels times bytes per sample, and the byte rate is that times 22050:
    // stereo at 8 bits gives 2 and 44100.
    ASSERT_EQ(info.format.nBlockAlign, c.blockAlign);
    ASSERT_EQ(info.format.nAvgBytesPerSec, c.avgBytesPerSec);
    ASSERT_EQ(info.format.wBitsPerSample, 8);
    ASSERT_EQ(info.flags, DSBCAPS_CTRLFREQUENCY | DSBCAPS_CTRLPAN | DSBCAPS_CTRLVOLUME);
    ASSERT_EQ(info.bytes, 300u);
    ASSERT_EQ(sound->RecordedFrequency(), 22050u);
    ASSERT_EQ(sound->CurrentFrequency(), 22050u);
    ASSERT_EQ(sound->RecordedVolume(), 0);
    ASSERT_EQ(sound->RecordedPan(), 0);

    // The samples are in the buffer as they were in the file.
    LPVOID first = nullptr;
    LPVOID second = nullptr;
    DWORD firstBytes = 0;
    DWORD secondBytes = 0;
    // Locking all 300 bytes from offset 0 does not wrap round, so the first part covers the whole
    // buffer. The ramp makes a shifted copy differ.
    ASSERT_EQ(sound->Buffer()->Lock(0, 300, &first, &firstBytes, &second, &secondBytes, 0), DS_OK);
    ASSERT_EQ(firstBytes, 300u);
    ASSERT_EQ(std::memcmp(first, samples.data(), 300), 0);
    sound->Buffer()->Unlock(first, firstBytes, second, secondBytes);
  }
}

TEST_F(SoundTest, LoadWaveGivesNullWhenTheBufferCannotBeMadeOrFilled) {
  module_.Add("WAVE", "EXPLO", WaveFile(1, RampSamples(100)));
  // This fails the lock on the resource's data; the "Lock" failure further down is the sound
  // buffer's own.
  module_.Add("WAVE", "LOCKED", WaveFile(1, RampSamples(100))).failLock = true;
  CreateManager();

  EXPECT_EQ(mgr_.LoadWave("LOCKED", 0), nullptr);

  backend_.FailCall("CreateSoundBuffer", 1, DSERR_OUTOFMEMORY);
  EXPECT_EQ(mgr_.LoadWave("EXPLO", 0), nullptr);

  backend_.ClearLog();
  // By now the buffer has been created, so this failure has something to undo: the sound must
  // leave the list and its buffer must be released.
  backend_.FailCall("Lock", 1, DSERR_BUFFERLOST);
  EXPECT_EQ(mgr_.LoadWave("EXPLO", 0), nullptr);
  // The half-made sound is gone again, buffer and all.
  const std::vector<int> made = ObjectsOf("Release");
  ASSERT_EQ(made.size(), 1u);
  EXPECT_TRUE(backend_.Buffer(made[0]).released);
  EXPECT_TRUE(mgr_.Sounds().IsEmpty());

  // The injected failures are used up, and the same resource loads normally.
  EXPECT_NE(mgr_.LoadWave("EXPLO", 0), nullptr);
}

TEST_F(SoundTest, ShutdownReleasesNewestFirstThenTheDeviceAndOnlyOnce) {
  // A manager of its own, so that the test can also destroy it and check that the destructor makes
  // no further device calls.
  auto mgr = std::make_unique<DirectSoundMgr>();
  ASSERT_TRUE(mgr->Create(nullptr, DSSCL_NORMAL));
  const int device = static_cast<int>(LastValue("DirectSoundCreate", 0));
  CDirSound* a = mgr->CreateSound(kShortBytes, 22050, 8, 1, FALSE, 0);
  CDirSound* b = mgr->CreateSound(kShortBytes, 22050, 8, 1, FALSE, 0);
  CDirSound* c = mgr->CreateSound(kShortBytes, 22050, 8, 1, FALSE, 0);
  ASSERT_TRUE(a && b && c);
  ASSERT_TRUE(b->PlayDup());
  // The clock has not moved, so the first duplicate is still playing and a second one is made.
  ASSERT_TRUE(b->PlayDup());
  const int bFirstDup = Id(static_cast<CDirSoundBuffer*>(b->Dups().Head()));
  const int bSecondDup = Id(static_cast<CDirSoundBuffer*>(b->Dups().Tail()));
  // Newest sound first, each with its own buffer before its duplicates in list order, and the
  // device after all its buffers. The ids are collected now because Shutdown releases the sounds.
  const std::vector<int> expected = {Id(c), Id(b), bFirstDup, bSecondDup, Id(a), device};
  backend_.ClearLog();

  mgr->Shutdown();
  EXPECT_FALSE(mgr->IsEnabled());
  EXPECT_EQ(ObjectsOf("Release"), expected);

  backend_.ClearLog();
  mgr->Shutdown();
  // After Shutdown the manager refuses new sounds without calling the device it has released.
  EXPECT_EQ(mgr->CreateSound(kShortBytes, 22050, 8, 1, FALSE, 0), nullptr);
  mgr.reset();
  EXPECT_TRUE(Calls().empty());
}

TEST_F(SoundTest, StopAllStopsEverySoundAndDuplicate) {
  CreateManager();
  CDirSound* a = ShortSound();
  CDirSound* b = ShortSound();
  ASSERT_TRUE(a->Play(100, 0, 0, TRUE));
  ASSERT_TRUE(b->PlayDup(100, 0, 0, TRUE));
  ASSERT_TRUE(b->PlayDup(100, 0, 0, TRUE));
  const int bFirstDup = Id(static_cast<CDirSoundBuffer*>(b->Dups().Head()));
  const int bSecondDup = Id(static_cast<CDirSoundBuffer*>(b->Dups().Tail()));
  backend_.ClearLog();

  mgr_.StopAll();
  // The sound's own buffer gets a Stop too, though only the duplicates of b were playing. The
  // sounds stay on the list and can be played again.
  EXPECT_EQ(ObjectsOf("Stop"), (std::vector<int>{Id(b), bFirstDup, bSecondDup, Id(a)}));
  for (int id : {Id(a), Id(b), bFirstDup, bSecondDup}) ASSERT_FALSE(backend_.Buffer(id).playing) << id;
}

TEST_F(SoundTest, FailedDeviceCallsAreReportedWithTheUnitNameAndTheirLine) {
  g_bDSReportTrace = TRUE;
  // Runs the action with stderr captured and returns what was printed, so an empty string means
  // that nothing was reported.
  const auto traced = [](const std::function<void()>& action) {
    ::testing::internal::CaptureStderr();
    action();
    return ::testing::internal::GetCapturedStderr();
  };

  // No device and a missing resource are ordinary outcomes, not faults.
  backend_.SetNoDevice(true);
  EXPECT_EQ(traced([&] { EXPECT_FALSE(mgr_.Create(nullptr, DSSCL_NORMAL)); }), "");
  backend_.SetNoDevice(false);
  backend_.FailCall("SetCooperativeLevel", 1, DSERR_ALLOCATED);
  // The whole output has to match, so exactly one report is allowed. The number in brackets is the
  // code within the error value: 10 here, 50 for DSERR_INVALIDCALL.
  EXPECT_THAT(traced([&] { EXPECT_FALSE(mgr_.Create(nullptr, DSSCL_NORMAL)); }),
              FullyMatches("DSNDMGR, line [0-9]+: DSERR_ALLOCATED \\(10\\) - No message\n"));
  CreateManager();
  EXPECT_EQ(traced([&] { EXPECT_EQ(mgr_.LoadWave("MISSING", 0), nullptr); }), "");

  CDirSound* sound = ShortSound();
  // Both calls fail with the same error, so their reports can differ only in the line number,
  // which the last comparison relies on.
  backend_.FailCall("SetVolume", 1, DSERR_INVALIDCALL);
  backend_.FailCall("SetPan", 1, DSERR_INVALIDCALL);
  const std::string volume = traced([&] { sound->SetVolume(0); });
  const std::string pan = traced([&] { sound->SetPan(0); });
  EXPECT_THAT(volume, FullyMatches("DSNDMGR, line [0-9]+: DSERR_INVALIDCALL \\(50\\) - No message\n"));
  EXPECT_THAT(pan, FullyMatches("DSNDMGR, line [0-9]+: DSERR_INVALIDCALL \\(50\\) - No message\n"));
  EXPECT_NE(volume, pan);  // each call site reports its own line
  // The switch is global and would otherwise stay on for the tests that run later in this process.
  g_bDSReportTrace = FALSE;
}
