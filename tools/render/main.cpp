// flarnex-render: the show without a screen. Renders frames on the memory devices with a manual
// clock at a fixed frame rate, writes every K-th presented frame as a PNG picture and the mixed
// sound as a WAV file, and ends with one summary line. Its settings come from its flags only.
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>

#include "tools/render/frame_files.h"
#include "tools/render/headless_show.h"

namespace {

// What the saver shows on a 60 Hz screen at its classic pace, so that what the tool writes, pictures
// and sound, is what a user sees and hears.
constexpr int kDefaultFps = 30;

// The constructor replaces the 60 frames a second that HeadlessOptions starts with by this tool's
// own default, so a run without --fps moves the clock by 1000 / 30 ms a frame on average.
struct RenderOptions {
  RenderOptions() { show.fps = kDefaultFps; }
  // -1 means that --frames was not given, which Parse refuses. 0 is a valid count: the show starts
  // and stops without rendering a frame.
  long frames = -1;
  long every = 1;
  HeadlessOptions show;
  std::string outDir;
  std::string wavFile;
};

constexpr const char* kUsage =
    "usage: flarnex-render --frames N [--fps 30] [--seed S] [--high-detail] [--sound] [--out DIR] "
    "[--every K] [--wav FILE]\n";

// Accepts a whole decimal number within low..high, both ends included. from_chars stops at the
// first character that doesn't fit, so comparing its end with the end of the text turns down
// "30x", and an empty text fails as well. out may already hold a value when the range check fails,
// so callers use it only after true.
bool ParseNumber(const char* text, long low, long high, long& out) {
  const std::string_view view(text);
  const auto [end, error] = std::from_chars(view.data(), view.data() + view.size(), out);
  return error == std::errc() && end == view.data() + view.size() && out >= low && out <= high;
}

// Each flag that takes a value tests for it inside its own condition, so a missing, malformed or
// out-of-range value falls through to the last branch. That branch names the flag, not the value:
// "--fps 0" reports "--fps". A repeated flag overwrites the earlier one.
bool Parse(int argc, char** argv, RenderOptions& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    const bool hasValue = i + 1 < argc;
    long number = 0;
    if (arg == "--high-detail") {
      options.show.highDetail = true;
    } else if (arg == "--sound") {
      options.show.sound = true;
    } else if (arg == "--frames" && hasValue && ParseNumber(argv[i + 1], 0, 100000000, number)) {
      options.frames = number;
      ++i;
    } else if (arg == "--fps" && hasValue && ParseNumber(argv[i + 1], 1, 1000, number)) {
      options.show.fps = static_cast<int>(number);
      ++i;
    } else if (arg == "--seed" && hasValue && ParseNumber(argv[i + 1], 0, 0xFFFFFFFFL, number)) {
      options.show.seed = static_cast<std::uint32_t>(number);
      ++i;
    } else if (arg == "--every" && hasValue && ParseNumber(argv[i + 1], 1, 100000000, number)) {
      options.every = number;
      ++i;
    } else if (arg == "--out" && hasValue) {
      options.outDir = argv[++i];
    } else if (arg == "--wav" && hasValue) {
      options.wavFile = argv[++i];
    } else {
      std::fprintf(stderr, "flarnex-render: bad argument \"%s\"\n", argv[i]);
      return false;
    }
  }
  if (options.frames < 0) {
    std::fprintf(stderr, "flarnex-render: --frames is needed\n");
    return false;
  }
  return true;
}

// Pads to five digits, so names sort in frame order up to 99999: frame 42 becomes frame-00042.png.
// Larger numbers just grow wider and still fit the buffer, as Parse limits the count to 100000000.
std::string FramePath(const std::string& dir, long frame) {
  char name[32];
  std::snprintf(name, sizeof name, "frame-%05ld.png", frame);
  return (std::filesystem::path(dir) / name).string();
}

}  // namespace

// Returns 2 for bad arguments and 1 when a directory, the display or an output file fails. The
// early returns after the show is built leave stopping it to its destructor.
int main(int argc, char** argv) {
  RenderOptions options;
  if (!Parse(argc, argv, options)) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  if (!options.outDir.empty()) {
    std::error_code error;
    std::filesystem::create_directories(options.outDir, error);
    if (error) {
      std::fprintf(stderr, "flarnex-render: cannot make %s: %s\n", options.outDir.c_str(), error.message().c_str());
      return 1;
    }
  }
  // Capture is a constructor option of the sound device, so this must be settled before the show
  // is built. --wav does not switch the show's sound on; that takes --sound as well.
  options.show.captureSound = !options.wavFile.empty();

  HeadlessShow show(options.show);
  if (!show.Start()) {
    std::fprintf(stderr, "flarnex-render: the show could not set up its display\n");
    return 1;
  }
  for (long frame = 0; frame < options.frames; ++frame) {
    // Frames count from 0, so the first one is always kept when there is an output directory: 10
    // frames with --every 4 write 0, 4 and 8.
    const bool keep = !options.outDir.empty() && frame % options.every == 0;
    // Must come before RenderFrame, since the frame hook copies the pixels while the frame is
    // being presented.
    show.KeepFrames(keep);
    show.RenderFrame();
    if (keep && !WriteIndexedPng(FramePath(options.outDir, frame), show.FramePixels(), 640, 480, show.FrameEntries())) {
      std::fprintf(stderr, "flarnex-render: cannot write %s: %s\n", FramePath(options.outDir, frame).c_str(),
                   std::strerror(errno));
      return 1;
    }
  }
  if (!options.wavFile.empty()) {
    show.Sound().Advance();
    if (!WriteStereoWav(options.wavFile, show.Sound().CapturedOutput(), show.Sound().Rate())) {
      std::fprintf(stderr, "flarnex-render: cannot write %s: %s\n", options.wavFile.c_str(), std::strerror(errno));
      return 1;
    }
  }
  show.Stop();
  const HeadlessCounts& counts = show.Counts();
  std::printf("frames %d, title sequences %d, texture changes %d, music changes %d\n", counts.frames,
              counts.titleSequences, counts.textureChanges, counts.musicChanges);
  return 0;
}
