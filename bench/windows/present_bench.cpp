// How to put the show's picture into a system window on Windows, measured under Wine: our
// conversion scaled into a 32-bit image of the window (the presenter's way, which puts the
// picture's rectangle with BitBlt), beside StretchDIBits of the 8-bit picture with its colour
// table, which leaves the scaling and the conversion to GDI. For each window size it prints the
// median wall time and the process's CPU time per frame of each way, and whether the window then
// shows exactly the scaler's pixels.
//   tests/support/on_own_x_display.sh tools/wine-run.sh build-windows/bench/windows_present_bench.exe
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/windows/stretch_indexed_system.h"
#include "platform/ddraw/deadline_clock.h"
#include "platform/ddraw/nearest_scaler.h"
#include "platform/ddraw/windows/gdi_presenter.h"
#include "tests/support/windows/system_test_window.h"

namespace {

constexpr int kPictureWidth = 640;
constexpr int kPictureHeight = 480;
constexpr int kFrames = 100;

struct Scene {
  std::vector<BYTE> pixels = std::vector<BYTE>(kPictureWidth * kPictureHeight);
  PALETTEENTRY entries[256];
  std::uint32_t colours[256];

  void Make(int frame) {
    for (int y = 0; y < kPictureHeight; ++y)
      for (int x = 0; x < kPictureWidth; ++x)
        pixels[static_cast<std::size_t>(y) * kPictureWidth + x] = static_cast<BYTE>((x ^ y) + frame * 3);
    for (int i = 0; i < 256; ++i) {
      entries[i] = {static_cast<BYTE>(i), static_cast<BYTE>(i * 3 + frame), static_cast<BYTE>(255 - i), 0};
      colours[i] = static_cast<std::uint32_t>(entries[i].peRed) << 16 | entries[i].peGreen << 8 | entries[i].peBlue;
    }
  }
  DisplayFrame Frame() const { return {pixels.data(), kPictureWidth, kPictureHeight, kPictureWidth, entries}; }
};

std::size_t Mismatches(const SystemTestWindow& window, const Scene& scene, int width, int height) {
  ArgbConverter converter;
  converter.SetEntries(scene.entries);
  NearestScaler scaler(kPictureWidth, kPictureHeight, width, height);
  std::vector<std::uint32_t> wanted(static_cast<std::size_t>(width) * height);
  scaler.DrawBars(wanted.data(), static_cast<std::size_t>(width) * 4);
  scaler.DrawPicture(converter, scene.pixels.data(), kPictureWidth, wanted.data(), static_cast<std::size_t>(width) * 4);
  const std::vector<std::uint32_t> shown = window.ClientPixels(width, height);
  std::size_t wrong = 0;
  for (std::size_t i = 0; i < shown.size(); ++i) wrong += shown[i] != (wanted[i] & 0xFFFFFFu);
  return wrong;
}

struct Figures {
  double wallMicroseconds;  // median
  double cpuMicroseconds;   // mean
  std::size_t wrongPixels;
};

template <typename Draw>
Figures Measure(SystemTestWindow& window, Scene& scene, int width, int height, Draw draw) {
  std::vector<double> times;
  const double cpuBefore = ProcessSeconds();
  for (int frame = 0; frame < kFrames; ++frame) {
    scene.Make(frame);
    const std::uint64_t start = MonotonicNanoseconds();
    draw();
    times.push_back(static_cast<double>(MonotonicNanoseconds() - start) / 1000.0);
    window.Pump();
  }
  const double cpu = (ProcessSeconds() - cpuBefore) * 1e6 / kFrames;
  std::nth_element(times.begin(), times.begin() + kFrames / 2, times.end());
  return {times[kFrames / 2], cpu, Mismatches(window, scene, width, height)};
}

void Print(const char* way, int width, int height, const Figures& figures) {
  std::printf("%-40s %5dx%-5d %9.0f us %9.0f us   %s\n", way, width, height, figures.wallMicroseconds,
              figures.cpuMicroseconds,
              figures.wrongPixels == 0 ? "identical" : (std::to_string(figures.wrongPixels) + " pixels differ").c_str());
}

}  // namespace

int main() {
  SystemTestWindow window(64, 64);
  if (window.Handle() == 0) {
    std::fprintf(stderr, "no window\n");
    return 1;
  }
  std::printf("%d x %d picture, %d frames; %-40s %11s %12s %12s\n", kPictureWidth, kPictureHeight, kFrames, "",
              "wall/frame", "CPU/frame", "pixels");
  const int sizes[][2] = {{640, 480}, {1280, 720}, {1920, 1080}};
  for (const auto& size : sizes) {
    const int width = size[0];
    const int height = size[1];
    window.Resize(width, height);
    Scene scene;
    {
      GdiPresenter presenter;
      presenter.SetWindow(window.Handle());
      presenter.SetRefreshRate(1000000, 1);  // a refresh of a microsecond: no frame waits for the next
      presenter.SetPictureSize(kPictureWidth, kPictureHeight);
      Print("32-bit image, scaled by us, BitBlt", width, height,
            Measure(window, scene, width, height, [&] { presenter.Present(scene.Frame()); }));
    }
    BlackenWindow(window.Handle());
    const PicturePlace place = PlacePicture(kPictureWidth, kPictureHeight, width, height);
    Print("8-bit DIB, StretchDIBits", width, height, Measure(window, scene, width, height, [&] {
            StretchIndexedPicture(window.Handle(), scene.pixels.data(), kPictureWidth, kPictureHeight, kPictureWidth,
                                  scene.colours, place.x, place.y, place.width, place.height);
          }));
  }
  return 0;
}
