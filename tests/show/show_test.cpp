/*
 * Runs the whole show headless on in-memory display and sound devices and checks what reaches
 * them: flips, blits, palette entries, pixels and sound buffers. Each test builds a HeadlessShow
 * from chosen options, starts it and steps it by frames, reading the show's state and the devices'
 * logs in between. Failures are planted in the devices or the resources to see that the show
 * refuses to start, skips a frame or recovers. Resource changes go through the global program
 * module, so the test that replaces it must put it back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <set>
#include <string>

#include "ddrawmgr/dirpal.h"
#include "ddrawmgr/dirsurf.h"
#include "dsndmgr/dsndmgr.h"
#include "platform/win/resources.h"
#include "tools/render/headless_show.h"
#include "vorpsave/game/gamewnd.h"

namespace {

class ShowTest : public ::testing::Test {
 protected:
  // Sound and detail are the two settings the tests vary. The extra 24 bytes of pitch make code
  // that takes the width for the row length go wrong visibly.
  static HeadlessOptions Options(bool sound, bool highDetail) {
    HeadlessOptions options;
    options.sound = sound;
    options.highDetail = highDetail;
    options.pitchExtra = 24;  // rows longer than the picture, as a display may have them
    return options;
  }
};

TEST_F(ShowTest, PanFollowsTheScreenX) {
  // Each neighbouring pair of x values brackets a step of the function: 63 still gives -90 and 64
  // gives -40, while 420 is the last x in the middle and 421 gives 40.
  for (auto [x, pan] : {std::pair{-5, -90}, {63, -90}, {64, -40}, {127, -40}, {128, 0}, {420, 0}, {421, 40},
                        {480, 40}, {481, 90}, {639, 90}})
    ASSERT_EQ(PanForX(x), pan) << x;
}

TEST_F(ShowTest, PlaySoundAtPlaysADuplicatePannedByX) {
  HeadlessShow run(Options(true, false));
  ASSERT_TRUE(run.Start());
  CVorpGame& show = run.Show();
  CDirSound* explosion = show.GetSound(ShowSound::kExplosion);
  ASSERT_NE(explosion, nullptr);
  show.PlaySoundAt(explosion, 30, 80, 0);
  show.PlaySoundAt(explosion, 600, 80, 0);
  ASSERT_NE(explosion->Dups().Head(), nullptr);
  std::vector<LONG> pans;
  // Each call must have left its own playing duplicate in the list, so two calls on one sound
  // overlap instead of cutting each other off.
  for (CDirListNode* n = explosion->Dups().Head(); n != nullptr; n = n->Next()) {
    auto* dup = static_cast<CDirSoundDup*>(n);
    MemorySoundBufferInfo info = run.Sound().Buffer(run.Sound().IdOf(dup->Buffer()));
    ASSERT_TRUE(info.playing) << "duplicate " << pans.size();
    pans.push_back(info.pan);
  }
  ASSERT_EQ(pans.size(), 2u);
  // Sorting makes the check independent of the order in which the list holds the duplicates; the
  // call at x 30 must give the negative pan and the one at x 600 the positive.
  std::sort(pans.begin(), pans.end());
  EXPECT_LT(pans[0], 0);  // the right channel lowered: the sound comes from the left
  EXPECT_GT(pans[1], 0);

  show.SetSoundOn(FALSE);
  // Clearing the log drops the two earlier plays, so an empty log means that the calls below
  // didn't reach the device at all.
  run.Sound().ClearLog();
  show.PlaySoundAt(explosion, 30, 80, 0);
  show.PlaySoundAt(nullptr, 30, 80, 0);
  EXPECT_TRUE(run.Sound().Log().empty());
}

TEST_F(ShowTest, SoundOffMakesNoSoundManagerAndTheShowRuns) {
  HeadlessShow run(Options(false, false));
  ASSERT_TRUE(run.Start());
  EXPECT_EQ(run.Show().GetSoundManager(), nullptr);
  for (int i = 0; i < 300; ++i) run.RenderFrame();
  EXPECT_EQ(run.Display().FlipCount(), 301);  // the set-up's flip and one a frame
  EXPECT_TRUE(run.Sound().Log().empty());
}

TEST_F(ShowTest, ARefusedSoundDeviceLeavesTheShowSilent) {
  HeadlessShow run(Options(true, false));
  // The refusal has to be in place before Start, which must still succeed and leave the manager
  // and the sounds null.
  run.Sound().SetNoDevice(true);
  ASSERT_TRUE(run.Start());
  EXPECT_EQ(run.Show().GetSoundManager(), nullptr);
  EXPECT_EQ(run.Show().GetSound(ShowSound::kLoop1), nullptr);
  for (int i = 0; i < 300; ++i) run.RenderFrame();
  EXPECT_EQ(run.Display().FlipCount(), 301);
}

TEST_F(ShowTest, AMissingPictureStopsTheStartAndNothingIsDrawn) {
  // A copy of the program's resources without one picture takes the place of the real module. An
  // entry with a nonzero id is added under that number, any other under its name.
  ResourceModule module;
  for (const auto& entry : ProgramModule().Entries()) {
    if (entry->name.name == "EXPLO5") continue;
    ResourceEntry& copy = module.AddStatic(entry->type.id ? MAKEINTRESOURCEA(entry->type.id) : entry->type.name.c_str(),
                                           entry->name.id ? MAKEINTRESOURCEA(entry->name.id) : entry->name.name.c_str(),
                                           entry->bytes);
    (void)copy;
  }
  // The replacement stays in force for the whole inner block, so the show is started, stopped and
  // destroyed with it before the standard module returns.
  SetProgramModule(&module);
  {
    HeadlessShow run(Options(false, true));
    EXPECT_FALSE(run.Start());
    EXPECT_TRUE(run.Show().IsFatal());
    // The count is taken after the failed start, so only flips made by the later frames would
    // change it.
    const int flips = run.Display().FlipCount();
    for (int i = 0; i < 5; ++i) run.RenderFrame();
    EXPECT_EQ(run.Display().FlipCount(), flips);
    run.Stop();
    EXPECT_EQ(run.Display().LiveObjects(), 0);  // what the start made is all given back
  }
  SetProgramModule(nullptr);
}

TEST_F(ShowTest, ALockFailureSkipsTheFlipOfThatFrameOnly) {
  HeadlessShow run(Options(false, true));
  ASSERT_TRUE(run.Start());
  run.RenderFrame();
  // The failure is set after one good frame, so it hits a show that is already running.
  run.Display().FailCall("Lock", 1, DDERR_SURFACEBUSY);
  run.RenderFrame();
  // The frame before did flip, so the empty list shows that Calls covers the latest frame alone. A
  // frame without its lock must neither unlock nor blit nor flip.
  EXPECT_TRUE(run.Display().Calls("Flip").empty());
  EXPECT_TRUE(run.Display().Calls("Unlock").empty());
  EXPECT_TRUE(run.Display().Calls("BltFast").empty());
  run.RenderFrame();
  EXPECT_EQ(run.Display().Calls("Flip").size(), 1u);
}

TEST_F(ShowTest, AFailedUnlockCostsOnlyTheFramesItFailedIn) {
  for (int failures : {1, 3}) {
    HeadlessShow run(Options(false, true));
    ASSERT_TRUE(run.Start());
    // The failing Unlock calls follow one another from number 100. Of the 301 flips expected
    // without failures, one failure leaves 300 and three leave 298.
    for (int n = 0; n < failures; ++n) run.Display().FailCall("Unlock", 100 + n, DDERR_GENERIC);
    for (int i = 0; i < 300; ++i) run.RenderFrame();
    ASSERT_EQ(run.Display().FlipCount(), 301 - failures) << failures << " failures";
  }
}

// A frame's pixels, folded into one number.
std::uint64_t Digest(const std::vector<BYTE>& pixels) {
  // This is the 64-bit FNV-1a hash. Each byte is mixed in before the multiplication, so the order
  // of the pixels counts as well as their values, and the unsigned product wraps by design.
  std::uint64_t h = 14695981039346656037u;
  for (BYTE b : pixels) h = (h ^ b) * 1099511628211u;
  return h;
}

// What the show presents frame by frame, with the display taken away before frame `loseAt` (0:
// never).
std::vector<std::uint64_t> PresentedFrames(const HeadlessOptions& options, int frames, int loseAt) {
  HeadlessShow run(options);
  if (!run.Start()) return {};
  run.KeepFrames(true);
  std::vector<std::uint64_t> digests;
  // Frames count from 1, which is why a loseAt of 0 matches no frame.
  for (int i = 1; i <= frames; ++i) {
    if (i == loseAt) run.Display().LoseSurfaces();
    const int flips = run.Display().FlipCount();
    run.RenderFrame();
    // A frame that didn't flip is recorded as 0, so a skipped frame shows up as a difference from
    // the undisturbed run and later frames keep their positions.
    digests.push_back(run.Display().FlipCount() > flips ? Digest(run.FramePixels()) : 0);
  }
  return digests;
}

TEST_F(ShowTest, LostSurfacesComeBackWithTheirPicturesAndTheShowGoesOn) {
  for (auto [high, loseAt] : {std::pair{true, 1}, {false, 150}}) {
    HeadlessOptions options = Options(false, high);
    // Both runs need the same seed, or their random choices would differ and the frames couldn't
    // be compared.
    options.seed = 7;
    const std::vector<std::uint64_t> expected = PresentedFrames(options, 200, 0);
    const std::vector<std::uint64_t> shown = PresentedFrames(options, 200, loseAt);
    ASSERT_EQ(shown.size(), expected.size());
    for (std::size_t i = 0; i < shown.size(); ++i)
      ASSERT_EQ(shown[i], expected[i]) << "frame " << i + 1 << ", lost before frame " << loseAt;
  }
}

TEST_F(ShowTest, TheFirstFrameIsTimedFromTheEndOfTheStart) {
  HeadlessShow run(Options(true, false));
  const DWORD before = timeGetTime();
  ASSERT_TRUE(run.Start());
  // Had the first frame been timed from before the start, its delta would be more than 16. The
  // exact 16 checked below therefore shows that the clock was read again at the end.
  EXPECT_GT(run.Show().Module().currentFrameTime - before, 16u);  // the start itself took time
  run.RenderFrame();
  EXPECT_EQ(run.Show().Module().frameDelta, 16);
}

TEST_F(ShowTest, LowDetailLeavesOddRowsAndColumnsBlack) {
  for (bool high : {false, true}) {
    SCOPED_TRACE(testing::Message() << (high ? "high detail" : "low detail"));
    HeadlessShow run(Options(false, high));
    ASSERT_TRUE(run.Start());
    run.KeepFrames(true);
    run.RenderFrame();  // too early for any burst or the logo; the emblem sits in the middle
    const std::vector<BYTE>& pixels = run.FramePixels();
    int odd = 0, even = 0;
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 150; ++x) {
        const bool isOdd = (x & 1) || (y & 1);
        if (isOdd && pixels[y * 640 + x] != 0) ++odd;
        // The background's texels use palette entries 10 to 73, so a value in that range at an
        // even position counts as drawn.
        if (!isOdd && pixels[y * 640 + x] >= 10 && pixels[y * 640 + x] < 74) ++even;
      }
    // There are 240 even rows and 75 even columns in the strip, hence 18000 pixels in either
    // detail.
    ASSERT_EQ(even, 240 * 75);  // every drawn pixel is a texel of the background
    if (high)
      ASSERT_GT(odd, 0);
    else
      ASSERT_EQ(odd, 0);
  }
}

TEST_F(ShowTest, NoTextureChangeDuringTheSequence) {
  HeadlessShow run(Options(false, true));
  ASSERT_TRUE(run.Start());
  // The texels are copied because the comparison below reads the show's own texture again after
  // the call.
  std::vector<BYTE> texture(run.Show().GetTexture(), run.Show().GetTexture() + 4096);
  run.Show().Module().sequence = true;
  EXPECT_FALSE(run.Show().NextTexture());
  EXPECT_EQ(run.Show().Module().textureIndex, 0);
  EXPECT_TRUE(std::equal(texture.begin(), texture.end(), run.Show().GetTexture()));
  run.Show().Module().sequence = false;
}

TEST_F(ShowTest, ATextureSwitchFadesOnlyTheBackgroundsColoursAndDrawsOneFrozenFrame) {
  HeadlessShow run(Options(false, true));
  ASSERT_TRUE(run.Start());
  while (run.Show().GetPalette()->IsFading()) run.RenderFrame();  // the fade-in from black
  run.RenderFrame();
  PALETTEENTRY before[256];
  // The entries must be copied while no fade is running, or the comparisons would start from
  // colours in the middle of a change.
  std::memcpy(before, run.Show().GetPalette()->GetCurrentEntries(), sizeof before);
  std::vector<BYTE> texture(run.Show().GetTexture(), run.Show().GetTexture() + 4096);
  const EmblemMotion emblem = run.Show().Module().emblem;
  const int flips = run.Display().FlipCount();

  std::vector<int> changed;
  // Both fades run inside NextTexture, so only a hook on the frames can see the colours in
  // between. It notes every entry that differs from the copy, and an entry may be noted many
  // times.
  run.Display().SetFrameHook([&](const MemoryFrame& frame) {
    for (int i = 0; i < 256; ++i)
      if (std::memcmp(&frame.entries[i], &before[i], sizeof(PALETTEENTRY)) != 0) changed.push_back(i);
  });
  EXPECT_TRUE(run.Show().NextTexture());
  EXPECT_EQ(run.Show().Module().textureIndex, 1);
  EXPECT_EQ(run.Display().FlipCount(), flips + 1);  // the one frame drawn between the fades
  // The frame between the fades is drawn with the show frozen, so the emblem must not have moved
  // or changed its picture.
  EXPECT_EQ(run.Show().Module().emblem.x, emblem.x);
  EXPECT_EQ(run.Show().Module().emblem.y, emblem.y);
  EXPECT_EQ(run.Show().Module().emblem.frame, emblem.frame);
  EXPECT_FALSE(run.Show().Module().freeze);
  EXPECT_FALSE(std::equal(texture.begin(), texture.end(), run.Show().GetTexture()));
  ASSERT_FALSE(changed.empty());
  // Entries 74 to 255, which are 182 in number, must keep their colours throughout the fades, not
  // just at the end.
  EXPECT_LT(*std::max_element(changed.begin(), changed.end()), 74);
  const PALETTEENTRY* after = run.Show().GetPalette()->GetCurrentEntries();
  EXPECT_EQ(std::memcmp(after + 74, before + 74, sizeof(PALETTEENTRY) * 182), 0);
  // The 64 background entries from 10 on must end up different, since the new texture brings its
  // own colours.
  EXPECT_NE(std::memcmp(after + 10, before + 10, sizeof(PALETTEENTRY) * 64), 0);
}

TEST_F(ShowTest, TheChosenTitlePictureIsDrawnWhole) {
  HeadlessShow run(Options(false, false));
  ASSERT_TRUE(run.Start());
  std::set<std::string> placements;
  // The loop counts sequences, not frames: the counter goes up only in a frame that moves from
  // waiting to the shown title.
  for (int sequences = 0; sequences < 6;) {
    const TitleState before = run.Show().Module().title.state;
    run.RenderFrame();
    if (before == TitleState::kWaiting && run.Show().Module().title.state == TitleState::kTitleShown) ++sequences;
    if (run.Show().Module().title.state != TitleState::kTitleShown) continue;
    SCOPED_TRACE(testing::Message() << "frame " << run.Counts().frames);
    // the title picture is drawn last in the frame
    const std::vector<MemoryDrawCall> blits = run.Display().Calls("BltFast");
    ASSERT_FALSE(blits.empty());
    ASSERT_EQ(blits.back().result, DD_OK) << blits.back().arguments;
    if (HasFailure()) return;
    // The text before the first comma is the x position, which tells the two pictures apart. Six
    // sequences must bring both.
    placements.insert(blits.back().arguments.substr(0, blits.back().arguments.find(',')));
  }
  EXPECT_EQ(placements, (std::set<std::string>{"34", "84"}));  // the title and the wordmark, centred
}

}  // namespace
