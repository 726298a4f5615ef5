// Every display and sound device operation the show calls, made to fail once: at its first call,
// and at a later one. Each has the outcome the show must then have, and a device operation that
// the show calls without a row here fails the test, so that a new one is thought about. Frames
// are judged by what they show, held against a run without the fault: a frame flipped but black
// is no frame shown.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "tests/support/case_name.h"
#include "tools/render/headless_show.h"

namespace {

constexpr int kFrames = 300;
constexpr int kLaterFrame = 100;
// However a row ends, no more than this many of its frames are shown darker than without a fault.
constexpr std::size_t kFewFrames = 2;

enum class Device { kDisplay, kSound };

enum class Outcome {
  kEndsTheShow,     // the display cannot be set up: nothing is drawn and the saver ends with status 1
  kRunsSilent,      // the sound device is given up; every frame is drawn
  kSkipsOneFrame,   // one frame is not shown, every other one is
  kRecovers,        // every frame is shown
  kCannotFail,      // the device never fails this operation; a planned fault stays unused
};

// When the later fault comes: with the first call from frame kLaterFrame on; or, for what the show
// calls only while it starts or stops, at the second call of all; or never, for what it calls once.
enum class Later { kInAFrame, kSecondCall, kNever };

struct Row {
  Device device;
  const char* operation;
  Outcome first;
  Outcome later;
  Later when;
};

constexpr Outcome kOnce = Outcome::kRecovers;  // the later outcome of a row that is called once

constexpr Row kRows[] = {
    // Display: set-up, and giving the display back.
    {Device::kDisplay, "DirectDrawCreate", Outcome::kEndsTheShow, kOnce, Later::kNever},
    {Device::kDisplay, "SetCooperativeLevel", Outcome::kEndsTheShow, kOnce, Later::kNever},
    // The manager's Init stops there, and the show does not look: it goes on in the mode it has.
    {Device::kDisplay, "GetCaps", Outcome::kRecovers, kOnce, Later::kNever},
    {Device::kDisplay, "EnumDisplayModes", Outcome::kRecovers, kOnce, Later::kNever},
    {Device::kDisplay, "SetDisplayMode", Outcome::kRecovers, kOnce, Later::kNever},
    {Device::kDisplay, "CreateSurface", Outcome::kEndsTheShow, Outcome::kEndsTheShow, Later::kSecondCall},
    // The primary surface reads its description once more; the back buffer's wrapper needs its own.
    {Device::kDisplay, "GetSurfaceDesc", Outcome::kRecovers, Outcome::kEndsTheShow, Later::kSecondCall},
    {Device::kDisplay, "GetAttachedSurface", Outcome::kEndsTheShow, kOnce, Later::kNever},
    // A picture that lost its colour key is not drawn as it should be, but the show goes on.
    {Device::kDisplay, "SetColorKey", Outcome::kRecovers, Outcome::kRecovers, Later::kSecondCall},
    {Device::kDisplay, "CreatePalette", Outcome::kEndsTheShow, kOnce, Later::kNever},
    // A palette the display would not attach is attached by the next frame; entries that cannot be
    // read are taken from what the show last wrote.
    {Device::kDisplay, "SetPalette", Outcome::kRecovers, kOnce, Later::kNever},
    {Device::kDisplay, "GetEntries", Outcome::kRecovers, kOnce, Later::kNever},
    {Device::kDisplay, "RestoreDisplayMode", Outcome::kRecovers, kOnce, Later::kNever},
    {Device::kDisplay, "Release", Outcome::kCannotFail, Outcome::kCannotFail, Later::kSecondCall},
    // Display: every frame. The first lock and unlock are a picture's, which then cannot be made.
    {Device::kDisplay, "Lock", Outcome::kEndsTheShow, Outcome::kSkipsOneFrame, Later::kInAFrame},
    {Device::kDisplay, "Unlock", Outcome::kEndsTheShow, Outcome::kSkipsOneFrame, Later::kInAFrame},
    {Device::kDisplay, "Blt", Outcome::kRecovers, Outcome::kRecovers, Later::kInAFrame},  // cleared by memory then
    {Device::kDisplay, "BltFast", Outcome::kRecovers, Outcome::kRecovers, Later::kInAFrame},
    {Device::kDisplay, "Flip", Outcome::kRecovers, Outcome::kSkipsOneFrame, Later::kInAFrame},
    {Device::kDisplay, "SetEntries", Outcome::kRecovers, Outcome::kRecovers, Later::kInAFrame},
    {Device::kDisplay, "WaitForVerticalBlank", Outcome::kRecovers, Outcome::kRecovers, Later::kInAFrame},
    // Sound: without a device the show is silent; a sound that cannot be made or played is skipped.
    {Device::kSound, "DirectSoundCreate", Outcome::kRunsSilent, kOnce, Later::kNever},
    {Device::kSound, "SetCooperativeLevel", Outcome::kRunsSilent, kOnce, Later::kNever},
    {Device::kSound, "CreateSoundBuffer", Outcome::kRecovers, Outcome::kRecovers, Later::kSecondCall},
    {Device::kSound, "Lock", Outcome::kRecovers, Outcome::kRecovers, Later::kSecondCall},
    {Device::kSound, "Unlock", Outcome::kRecovers, Outcome::kRecovers, Later::kSecondCall},
    {Device::kSound, "DuplicateSoundBuffer", Outcome::kRecovers, Outcome::kRecovers, Later::kInAFrame},
    {Device::kSound, "Play", Outcome::kRecovers, Outcome::kRecovers, Later::kInAFrame},
    {Device::kSound, "Stop", Outcome::kRecovers, Outcome::kRecovers, Later::kInAFrame},
    {Device::kSound, "SetVolume", Outcome::kRecovers, Outcome::kRecovers, Later::kInAFrame},
    {Device::kSound, "SetPan", Outcome::kRecovers, Outcome::kRecovers, Later::kInAFrame},
    {Device::kSound, "SetFrequency", Outcome::kRecovers, Outcome::kRecovers, Later::kInAFrame},
    {Device::kSound, "GetVolume", Outcome::kRecovers, Outcome::kRecovers, Later::kInAFrame},
    {Device::kSound, "GetPan", Outcome::kRecovers, Outcome::kRecovers, Later::kInAFrame},
    {Device::kSound, "GetFrequency", Outcome::kRecovers, Outcome::kRecovers, Later::kInAFrame},
    {Device::kSound, "GetStatus", Outcome::kRecovers, Outcome::kRecovers, Later::kInAFrame},
    {Device::kSound, "AddRef", Outcome::kCannotFail, Outcome::kCannotFail, Later::kSecondCall},
    {Device::kSound, "Release", Outcome::kCannotFail, Outcome::kCannotFail, Later::kSecondCall},
};

std::string Key(Device device, const std::string& operation) {
  return (device == Device::kDisplay ? "display " : "sound ") + operation;
}

HeadlessOptions Options() {
  HeadlessOptions options;
  options.sound = true;
  options.highDetail = false;  // low detail clears the back buffer every frame: one blit more
  options.seed = 11;
  return options;
}

// How much of a shown frame the user sees: its pixels that are not black through the palette in
// force.
int LitPixels(const HeadlessShow& show) {
  bool lit[256];
  for (int i = 0; i < 256; ++i) {
    const PALETTEENTRY& e = show.FrameEntries()[i];
    lit[i] = e.peRed != 0 || e.peGreen != 0 || e.peBlue != 0;
  }
  int count = 0;
  for (BYTE index : show.FramePixels()) count += lit[index];
  return count;
}

// What one run saw: every operation called, whether the planned fault struck, and the frames.
struct RunSeen {
  std::set<std::string> operations;
  bool struck = false;
  bool started = false;
  int framesShown = 0;
  std::vector<std::optional<int>> pictures;  // per frame; none when it was not shown
  bool silent = false;
  int objectsLeft = 0;
};

constexpr HRESULT kFault = DDERR_GENERIC;  // DSERR_GENERIC is the same code

// Runs the show for kFrames frames; `plan` is called on both devices before the start
// (frame 0) and before frame kLaterFrame.
template <class Plan>
RunSeen RunShow(const Row* row, Plan plan) {
  RunSeen seen;
  HeadlessShow show(Options());
  const auto look = [&] {
    for (const MemoryDrawCall& call : show.Display().Log()) {
      seen.operations.insert(Key(Device::kDisplay, call.operation));
      if (row && row->device == Device::kDisplay && call.operation == row->operation && call.result == kFault)
        seen.struck = true;
    }
    for (const MemorySoundCall& call : show.Sound().Log()) {
      seen.operations.insert(Key(Device::kSound, call.operation));
      if (row && row->device == Device::kSound && call.operation == row->operation && call.result == kFault)
        seen.struck = true;
    }
  };
  show.KeepFrames(true);
  plan(show, 0);
  seen.started = show.Start();
  look();
  for (int frame = 1; frame <= kFrames; ++frame) {
    if (frame == kLaterFrame) plan(show, frame);
    const int before = show.Display().FlipCount();
    show.RenderFrame();
    look();
    const bool shown = show.Display().FlipCount() > before;
    if (shown) ++seen.framesShown;
    seen.pictures.push_back(shown ? std::optional(LitPixels(show)) : std::nullopt);
  }
  seen.silent = show.Show().GetSoundManager() == nullptr;
  show.Display().ClearLog();
  show.Sound().ClearLog();
  show.Stop();
  look();
  seen.objectsLeft = show.Display().LiveObjects();
  return seen;
}

// The pictures of a run without a fault, which every row's are held against.
const std::vector<std::optional<int>>& FaultFreePictures() {
  static const std::vector<std::optional<int>> pictures = RunShow(nullptr, [](HeadlessShow&, int) {}).pictures;
  return pictures;
}

// The frames (counted from 1) that were shown darker than without the fault: with fewer than half
// as many pixels lit. Pictures are not held to be equal, since a fault that moves the show's time
// on (a frame not drawn, a sound call more that reads the clock) shifts every later one a little.
std::vector<int> FramesDarkerThanFaultFree(const RunSeen& seen) {
  const auto& expected = FaultFreePictures();
  std::vector<int> frames;
  for (std::size_t i = 0; i < seen.pictures.size() && i < expected.size(); ++i)
    if (seen.pictures[i] && expected[i] && *seen.pictures[i] < *expected[i] / 2) frames.push_back(static_cast<int>(i) + 1);
  return frames;
}

void Fail(HeadlessShow& show, const Row& row, int n) {
  if (row.device == Device::kDisplay)
    show.Display().FailCall(row.operation, n, kFault);
  else
    show.Sound().FailCall(row.operation, n, kFault);
}

// Every operation that a run saw has a row.
void ExpectRows(const RunSeen& seen) {
  std::set<std::string> rows;
  for (const Row& row : kRows) rows.insert(Key(row.device, row.operation));
  for (const std::string& operation : seen.operations)
    ASSERT_TRUE(rows.count(operation)) << operation << " has no row in the fault sweep";
}

struct SweepCase {
  Row row;
  bool later;
  std::string name;
  friend void PrintTo(const SweepCase& c, std::ostream* out) { *out << c.name; }
};

std::vector<SweepCase> Cases() {
  std::vector<SweepCase> cases;
  for (const Row& row : kRows)
    for (bool later : {false, true})
      if (!later || row.when != Later::kNever)
        cases.push_back({row, later, Key(row.device, row.operation) + (later ? " later" : " first")});
  return cases;
}

class FaultSweep : public ::testing::TestWithParam<SweepCase> {};

TEST_P(FaultSweep, HasItsOutcome) {
  const Row& row = GetParam().row;
  const bool later = GetParam().later;
  const Outcome outcome = later ? row.later : row.first;
  const RunSeen seen = RunShow(&row, [&](HeadlessShow& show, int frame) {
    if (!later && frame == 0) Fail(show, row, 1);
    if (later && row.when == Later::kSecondCall && frame == 0) Fail(show, row, 2);
    if (later && row.when == Later::kInAFrame && frame == kLaterFrame) Fail(show, row, 1);
  });

  if (outcome == Outcome::kCannotFail) {
    EXPECT_FALSE(seen.struck) << "the device failed an operation that cannot fail";
  } else {
    EXPECT_TRUE(seen.struck) << "the planned fault never struck: the show made no such call after it";
  }
  switch (outcome) {
    case Outcome::kEndsTheShow:
      EXPECT_FALSE(seen.started) << "the start did not fail";
      EXPECT_EQ(seen.framesShown, 0);
      break;
    case Outcome::kRunsSilent:
      EXPECT_TRUE(seen.started);
      EXPECT_TRUE(seen.silent) << "the sound device was kept";
      EXPECT_EQ(seen.framesShown, kFrames);
      break;
    case Outcome::kSkipsOneFrame:
      EXPECT_TRUE(seen.started);
      EXPECT_EQ(seen.framesShown, kFrames - 1);
      break;
    case Outcome::kRecovers:
    case Outcome::kCannotFail:
      EXPECT_TRUE(seen.started);
      EXPECT_FALSE(seen.silent);
      EXPECT_EQ(seen.framesShown, kFrames);
      break;
  }
  const std::vector<int> darker = FramesDarkerThanFaultFree(seen);
  EXPECT_LE(darker.size(), kFewFrames) << darker.size() << " frames shown darker than without the fault, the first "
                                       << (darker.empty() ? 0 : darker.front());
  EXPECT_EQ(seen.objectsLeft, 0) << "display objects left after the show stopped";
  ExpectRows(seen);
}

INSTANTIATE_TEST_SUITE_P(EveryDeviceOperation, FaultSweep, ::testing::ValuesIn(Cases()),
                         NameFrom<&SweepCase::name>{});

TEST(FaultSweepTable, HasARowForEveryDeviceOperationTheShowCalls) {
  ExpectRows(RunShow(nullptr, [](HeadlessShow&, int) {}));
}

}  // namespace
