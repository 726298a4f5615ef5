#include "tools/render/headless_show.h"

#include <cstring>


namespace {
constexpr int kWidth = 640;
constexpr int kHeight = 480;
constexpr std::uint32_t kAutoStep = 1;

// The memory devices want a window handle and never look behind it.
char g_headlessWindow;
}  // namespace

HeadlessShow::HeadlessShow(const HeadlessOptions& options)
    : options_(options),
      clock_(options.seed),
      display_(nullptr),
      sound_(nullptr),
      pixels_(static_cast<size_t>(kWidth) * kHeight) {
  MemoryDirectDrawOptions displayOptions;
  displayOptions.pitchExtra = options.pitchExtra;
  display_ = &InstallMemoryDirectDraw(displayOptions);
  MemoryDirectSoundOptions soundOptions;
  soundOptions.capture = options.captureSound;
  sound_ = &InstallMemoryDirectSound(soundOptions);
  // Every read of the clock moves it on a millisecond, so that the fades that wait for time to
  // pass end; the frame times themselves are set below.
  clock_.SetAutoStep(kAutoStep);
  display_->SetFrameHook([this](const MemoryFrame& frame) {
    std::memcpy(entries_, frame.entries, sizeof entries_);
    if (!frame.flipped || !keepFrames_) return;
    for (DWORD y = 0; y < frame.height && y < kHeight; ++y)
      std::memcpy(&pixels_[y * kWidth], frame.pixels + y * frame.pitch, kWidth);
  });
  show_.SetSettings({options.sound ? TRUE : FALSE, options.highDetail ? TRUE : FALSE});
}

HeadlessShow::~HeadlessShow() {
  // Whoever set the frame hook may already be gone, and ending the show still presents (a fade
  // that was running is finished), so the hook goes first.
  display_->SetFrameHook({});
  Stop();
}

bool HeadlessShow::Start() {
  show_.SetGameWindow(reinterpret_cast<HWND>(&g_headlessWindow));
  show_.StartGame(GAME_RUNNING, GAME_MODE_WINDOWED, 0);
  started_ = true;
  base_ = clock_.Now();
  return !show_.IsFatal();
}

void HeadlessShow::RenderFrame() {
  // The call logs would grow by every frame's calls; only the last frame's are kept.
  display_->ClearLog();
  sound_->ClearLog();
  ++counts_.frames;
  const std::int64_t offset = static_cast<std::int64_t>(counts_.frames) * 1000 / options_.fps;
  const std::uint32_t target = base_ + static_cast<std::uint32_t>(offset);
  const std::uint32_t now = clock_.Now();
  if (static_cast<std::int32_t>(now - target) >= 0)
    base_ += now - target + kAutoStep;  // the last frame overran its interval
  else
    clock_.Set(target - kAutoStep);  // the frame's first read of the clock lands on its time

  const ShowModule& module = show_.Module();
  const TitleState titleState = module.title.state;
  const int texture = module.textureIndex;
  const int music = module.pilot.musicIndex;
  show_.RenderFullScreen(nullptr);
  if (titleState == TitleState::kWaiting && module.title.state != TitleState::kWaiting) ++counts_.titleSequences;
  if (module.textureIndex != texture) ++counts_.textureChanges;
  if (module.pilot.musicIndex != music) ++counts_.musicChanges;
}

void HeadlessShow::Stop() {
  if (!started_) return;
  started_ = false;
  show_.StopGame();
}
