#include "assets/maker_logo.h"

#include <array>

#include "assets/makermark.h"
#include "assets/palette.h"
#include "assets/quantise.h"

namespace {

// The triangle is drawn first, then the sphere swells, then the orbit sweeps round; a glint
// passes over the mark as it is finished.
constexpr std::array<MarkStage, kLogoPictures> kStages{{
    {0.03, 0, 0, 0.55, -1},
    {0.12, 0, 0, 0.9, -1},
    {0.26, 0, 0, 1, -1},
    {0.42, 0, 0, 1, -1},
    {0.60, 0, 0, 1, -1},
    {0.80, 0, 0, 1, -1},
    {1, 0.35, 0, 0.6, -1},
    {1, 0.75, 0.2, 1, -1},
    {1, 1, 0.5, 1, -1},
    {1, 1, 0.8, 0.8, 0.15},
    {1, 1, 1, 0, 0.55},
    {1, 1, 1, 0, -1},
}};

}  // namespace

IndexedImage MakeMakerLogo(int picture, const Palette& palette) {
  // The mark as large as the picture allows: two pixels short of its top and bottom.
  const double scale = (kLogoHeight - 4) / (kMarkBottom - kMarkTop);  // pixels per unit of the mark
  const double middle = (kMarkTop + kMarkBottom) / 2;
  const PaintImage paint = Render(kLogoWidth, kLogoHeight, 3, [&](double x, double y) {
    return MarkPaint({(x - kLogoWidth / 2.0) / scale, (y - kLogoHeight / 2.0) / scale + middle}, kStages[picture],
                     1 / scale);
  });
  return Quantise(paint, palette, {kGold, kSparkJade, kSteel, kFire});
}
