// What the screen watchers of the live benchmarks count, whatever display they watch: when the
// first picture appeared, and how many times a second the screen changed after it (the first
// second after it settles and is not counted).
#pragma once

#include <cstdio>

struct PictureCount {
  double firstPicture = -1;  // milliseconds since the watch began; -1 while there is none
  double countingSince = 0;
  long changes = 0;

  // The screen changed `ms` after the watch began; `showsAPicture()` tells whether it holds a
  // picture now, asked only until the first.
  template <typename Shows>
  void Changed(double ms, const Shows& showsAPicture) {
    if (firstPicture < 0) {
      if (showsAPicture()) {
        firstPicture = ms;
        countingSince = ms + 1000;
      }
    } else if (ms >= countingSince) {
      ++changes;
    }
  }

  // The watchers' last line, after a watch of `seconds`.
  void Print(double seconds) const {
    const double counted = (seconds * 1000 - countingSince) / 1000;
    std::printf("first-picture-ms %.0f frames-per-second %.1f\n", firstPicture,
                firstPicture >= 0 && counted > 0 ? changes / counted : 0.0);
  }
};
