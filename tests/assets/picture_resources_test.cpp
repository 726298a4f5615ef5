// The program's pictures as the display manager reads them: packed 8-bit bitmaps of the sizes
// the show places them at, in the colours each group of pictures may use.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "tests/assets/resource_bytes.h"

namespace {

struct Picture {
  int width = 0, height = 0;
  std::vector<std::uint8_t> pixels;  // top row first
  std::array<std::array<int, 3>, 256> colours{};

  std::uint8_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// Reads the resource the way the show does, checking every header field it relies on.
std::optional<Picture> LoadPicture(const std::string& name) {
  const std::span<const BYTE> b = ResourceBytes(name.c_str(), RT_BITMAP);
  if (b.size() < 40 + 1024) return std::nullopt;
  Picture p;
  p.width = static_cast<int>(Read32(b, 4));
  p.height = static_cast<int>(Read32(b, 8));
  EXPECT_EQ(Read32(b, 0), 40u) << name;
  EXPECT_EQ(Read16(b, 12), 1u) << name;   // planes
  EXPECT_EQ(Read16(b, 14), 8u) << name;   // bits per pixel
  EXPECT_EQ(Read32(b, 16), 0u) << name;   // uncompressed
  EXPECT_EQ(p.width % 4, 0) << name;      // rows of exactly width bytes
  if (p.width <= 0 || p.height <= 0 || b.size() != 40 + 1024 + std::size_t(p.width) * p.height) {
    ADD_FAILURE() << name << ": " << b.size() << " bytes for " << p.width << " x " << p.height;
    return std::nullopt;
  }
  for (int i = 0; i < 256; ++i) p.colours[i] = {b[40 + i * 4 + 2], b[40 + i * 4 + 1], b[40 + i * 4]};
  p.pixels.resize(std::size_t(p.width) * p.height);
  for (int y = 0; y < p.height; ++y) {
    const std::size_t stored = 40 + 1024 + std::size_t(p.height - 1 - y) * p.width;
    std::copy(b.begin() + stored, b.begin() + stored + p.width, p.pixels.begin() + std::size_t(y) * p.width);
  }
  return p;
}

struct Series {
  const char* name;  // a series adds 1..count to it; count 0 is a single picture of that name
  int count;
  int width, height;
  int first, last;  // the palette entries the series may use besides the transparent 0
  int stippledFrom = 0;  // pictures from this number on fade out through scattered holes, on purpose
};

// Textures use only their own entries; the title and wordmark only theirs; every other picture
// keeps clear of both and of the two entries past the title that the title's flash also lights.
constexpr Series kSeries[] = {
    {"BITMAP", 3, 64, 64, 10, 73},    {"PYXLOGO", 4, 268, 268, 139, 255}, {"EXPLO", 10, 120, 100, 139, 255, 4},
    {"FIREW", 12, 128, 128, 139, 255}, {"TREV", 12, 96, 80, 139, 255},    {"FLARN1", 0, 572, 72, 74, 136},
    {"VANTREXA", 0, 472, 73, 74, 136},
};

std::vector<std::string> Names(const Series& s) {
  if (s.count == 0) return {s.name};
  std::vector<std::string> names;
  for (int i = 1; i <= s.count; ++i) names.push_back(s.name + std::to_string(i));
  return names;
}

bool IsTexture(const Series& s) { return s.first == 10; }

TEST(PictureResources, EveryPictureHasItsSizeAndOnlyItsColours) {
  for (const Series& s : kSeries) {
    for (const std::string& name : Names(s)) {
      SCOPED_TRACE(name);
      const std::optional<Picture> p = LoadPicture(name);
      ASSERT_TRUE(p) << "missing";
      ASSERT_EQ(p->width, s.width);
      ASSERT_EQ(p->height, s.height);
      int opaque = 0, strays = 0;
      for (std::uint8_t v : p->pixels) {
        if (v == 0 && !IsTexture(s)) continue;
        ++opaque;
        if (v < s.first || v > s.last) ++strays;
      }
      ASSERT_EQ(strays, 0) << "pixels outside " << s.first << ".." << s.last;
      ASSERT_GE(opaque, 20) << "nearly empty";
    }
  }
}

// A transparent pixel with opaque pixels on all four sides is a hole the background shows through.
TEST(PictureResources, ShapesHaveNoPinholes) {
  for (const Series& s : kSeries) {
    if (IsTexture(s)) continue;
    const std::vector<std::string> names = Names(s);
    for (std::size_t i = 0; i < names.size(); ++i) {
      if (s.stippledFrom > 0 && int(i) + 1 >= s.stippledFrom) continue;
      const std::string& name = names[i];
      const std::optional<Picture> p = LoadPicture(name);
      ASSERT_TRUE(p) << name;
      int holes = 0;
      for (int y = 1; y + 1 < p->height; ++y) {
        for (int x = 1; x + 1 < p->width; ++x) {
          holes += p->At(x, y) == 0 && p->At(x - 1, y) && p->At(x + 1, y) && p->At(x, y - 1) && p->At(x, y + 1);
        }
      }
      ASSERT_EQ(holes, 0) << name;
    }
  }
}

// The show builds its palette from the current texture and never from a sprite, so every
// picture must agree with every texture outside the texture's own entries.
TEST(PictureResources, ColourTablesAgreeOutsideTheTextureEntries) {
  const std::optional<Picture> reference = LoadPicture("BITMAP1");
  ASSERT_TRUE(reference);
  for (int i = 0; i < 10; ++i) ASSERT_EQ(reference->colours[i], (std::array<int, 3>{0, 0, 0})) << "entry " << i;
  for (const Series& s : kSeries) {
    for (const std::string& name : Names(s)) {
      const std::optional<Picture> p = LoadPicture(name);
      ASSERT_TRUE(p) << name;
      for (int i = 0; i < 256; ++i) {
        if (i >= 10 && i <= 73) continue;
        ASSERT_EQ(p->colours[i], reference->colours[i]) << name << " entry " << i;
      }
    }
  }
}

double ColourStep(const Picture& p, int x0, int y0, int x1, int y1) {
  const auto& a = p.colours[p.At(x0, y0)];
  const auto& b = p.colours[p.At(x1, y1)];
  return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
}

// Across the edge where one tile meets the next, neighbouring texels differ no more than
// neighbouring texels anywhere inside the tile.
TEST(PictureResources, TexturesTileWithoutASeam) {
  for (const std::string& name : Names(kSeries[0])) {
    SCOPED_TRACE(name);
    const std::optional<Picture> p = LoadPicture(name);
    ASSERT_TRUE(p);
    const int n = p->width;
    double inside = 0, seam = 0;
    for (int i = 0; i < n; ++i) {
      for (int j = 0; j + 1 < n; ++j) inside += ColourStep(*p, j, i, j + 1, i) + ColourStep(*p, i, j, i, j + 1);
      seam += ColourStep(*p, n - 1, i, 0, i) + ColourStep(*p, i, n - 1, i, 0);
    }
    inside /= 2.0 * n * (n - 1);
    seam /= 2.0 * n;
    ASSERT_GT(inside, 1.0) << "a texture without any pattern";
    ASSERT_LE(seam, inside * 1.25) << "seam " << seam << ", inside " << inside;
  }
}

double Luma(const Picture& p, int x, int y) {
  const auto& c = p.colours[p.At(x, y)];
  return 0.299 * c[0] + 0.587 * c[1] + 0.114 * c[2];
}

struct InkBox {
  int width = 0, height = 0;
};

InkBox InkBoxOf(const Picture& p) {
  int left = p.width, right = -1, top = p.height, bottom = -1;
  for (int y = 0; y < p.height; ++y) {
    for (int x = 0; x < p.width; ++x) {
      if (!p.At(x, y)) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  return right < 0 ? InkBox{} : InkBox{right - left + 1, bottom - top + 1};
}

// What the rotozoom makes of a texture: every frame shows hundreds of tiles at once, turned and
// zoomed, under the sprites. So a texture must be neither too dark nor too busy for them, must
// have no grain (lines all one way beat with the pixel grid into bands) and nothing that appears
// once per tile (a light or dark patch there draws the tiles' grid over the screen).
TEST(PictureResources, TexturesSuitTheTurningZoomingPlane) {
  const struct {
    const char* name;
    double minMean, maxMean, maxSpread;
  } cases[] = {{"BITMAP1", 55, 100, 65}, {"BITMAP2", 60, 90, 65}, {"BITMAP3", 55, 110, 60}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<Picture> p = LoadPicture(c.name);
    ASSERT_TRUE(p);
    const int n = p->width;
    double sum = 0, squares = 0, xx = 0, yy = 0, xy = 0;
    for (int y = 0; y < n; ++y) {
      for (int x = 0; x < n; ++x) {
        const double l = Luma(*p, x, y);
        sum += l;
        squares += l * l;
        // Central differences over the wrapped tile, summed into the structure tensor.
        const double gx = (Luma(*p, (x + 1) % n, y) - Luma(*p, (x + n - 1) % n, y)) / 2;
        const double gy = (Luma(*p, x, (y + 1) % n) - Luma(*p, x, (y + n - 1) % n)) / 2;
        xx += gx * gx;
        yy += gy * gy;
        xy += gx * gy;
      }
    }
    const double mean = sum / (n * n), variance = squares / (n * n) - mean * mean;
    ASSERT_GE(mean, c.minMean);
    ASSERT_LE(mean, c.maxMean);
    ASSERT_LE(std::sqrt(variance), c.maxSpread);
    // 0 when the slopes point every way alike, 1 when all run one way.
    const double grain = std::sqrt((xx - yy) * (xx - yy) + 4 * xy * xy) / (xx + yy);
    ASSERT_LT(grain, 0.15) << "grain";
    // The power of the waves that span the tile once, as a share of all the variation.
    double tileScale = 0;
    for (auto [kx, ky] : {std::pair{1, 0}, {0, 1}, {1, 1}, {1, -1}}) {
      double re = 0, im = 0;
      for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
          const double phase = 2 * 3.14159265358979 * (kx * x + ky * y) / n;
          re += (Luma(*p, x, y) - mean) * std::cos(phase);
          im += (Luma(*p, x, y) - mean) * std::sin(phase);
        }
      }
      tileScale += 2 * (re * re + im * im) / (double(n) * n * n * n);
    }
    ASSERT_LT(tileScale / variance, 0.01) << "a pattern that marks the tile";
  }
}

// Steps from the transparent surroundings (4-neighbour), for every pixel of a picture.
std::vector<int> StepsFromOutside(const Picture& p) {
  std::vector<int> steps(p.pixels.size(), -1);
  std::vector<std::size_t> front;
  for (std::size_t i = 0; i < p.pixels.size(); ++i) {
    if (p.pixels[i] == 0) {
      steps[i] = 0;
      front.push_back(i);
    }
  }
  for (std::size_t k = 0; k < front.size(); ++k) {
    const int x = static_cast<int>(front[k] % p.width), y = static_cast<int>(front[k] / p.width);
    for (auto [nx, ny] : {std::pair{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}}) {
      if (nx < 0 || ny < 0 || nx >= p.width || ny >= p.height) continue;
      const std::size_t j = std::size_t(ny) * p.width + nx;
      if (steps[j] < 0) {
        steps[j] = steps[front[k]] + 1;
        front.push_back(j);
      }
    }
  }
  return steps;
}

// The title and the wordmark are shown over every texture: their letters fill most of the
// picture's height and are ringed dark outside and light inside, each ring well apart from every
// texture's mean brightness, so the letters part from whatever is behind them.
TEST(PictureResources, LetteringStandsOutFromEveryTexture) {
  std::vector<double> textureMeans;
  for (const std::string& name : Names(kSeries[0])) {
    const std::optional<Picture> t = LoadPicture(name);
    ASSERT_TRUE(t) << name;
    double sum = 0;
    for (int y = 0; y < t->height; ++y) {
      for (int x = 0; x < t->width; ++x) sum += Luma(*t, x, y);
    }
    textureMeans.push_back(sum / (t->width * t->height));
  }
  for (const char* name : {"FLARN1", "VANTREXA"}) {
    SCOPED_TRACE(name);
    const std::optional<Picture> p = LoadPicture(name);
    ASSERT_TRUE(p);
    double dark = 0, light = 0;
    int darkCount = 0, lightCount = 0;
    const std::vector<int> steps = StepsFromOutside(*p);
    for (int y = 0; y < p->height; ++y) {
      for (int x = 0; x < p->width; ++x) {
        const int s = steps[std::size_t(y) * p->width + x];
        if (s >= 1 && s <= 2) dark += Luma(*p, x, y), ++darkCount;
        if (s == 4) light += Luma(*p, x, y), ++lightCount;
      }
    }
    ASSERT_GT(lightCount, 0);
    const int rows = InkBoxOf(*p).height;
    ASSERT_GE(rows, p->height * 0.7) << "letters " << rows << " rows tall";
    for (std::size_t i = 0; i < textureMeans.size(); ++i) {
      ASSERT_LE(dark / darkCount, textureMeans[i] - 40) << "dark ring on texture " << i + 1;
      ASSERT_GE(light / lightCount, textureMeans[i] + 60) << "light ring on texture " << i + 1;
    }
  }
}

// The emblem's spin loops because a quarter turn maps its outline onto itself; the four steps in
// between are different pictures.
TEST(PictureResources, EmblemStepsAreTurnsOfAFourFoldShape) {
  std::vector<Picture> steps;
  for (const std::string& name : Names(kSeries[1])) {
    std::optional<Picture> p = LoadPicture(name);
    ASSERT_TRUE(p) << name;
    steps.push_back(std::move(*p));
  }
  const int n = steps[0].width;
  for (std::size_t k = 0; k < steps.size(); ++k) {
    const Picture& p = steps[k];
    int differ = 0, ink = 0;
    for (int y = 0; y < n; ++y) {
      for (int x = 0; x < n; ++x) {
        ink += p.At(x, y) != 0;
        differ += (p.At(x, y) != 0) != (p.At(n - 1 - y, x) != 0);
      }
    }
    ASSERT_LT(differ, ink / 100) << "step " << k + 1 << " is not four-fold symmetric";
    const Picture& next = steps[(k + 1) % steps.size()];
    int changed = 0;
    for (int i = 0; i < n * n; ++i) changed += p.pixels[i] != next.pixels[i];
    ASSERT_GT(changed, ink / 10) << "steps " << k + 1 << " and " << (k + 1) % steps.size() + 1 << " look alike";
  }
}

TEST(PictureResources, MakersLogoBuildsUpFromAHintToTheWholeMark) {
  std::vector<int> ink;
  for (const std::string& name : Names(kSeries[4])) {
    const std::optional<Picture> p = LoadPicture(name);
    ASSERT_TRUE(p) << name;
    int count = 0;
    for (std::uint8_t v : p->pixels) count += v != 0;
    ink.push_back(count);
  }
  EXPECT_LT(ink.front() * 10, ink.back());
  for (std::size_t i = 0; i < ink.size(); ++i) ASSERT_LE(ink[i], ink.back() * 1.05) << "picture " << i + 1;
  const std::optional<Picture> whole = LoadPicture("TREV12");
  ASSERT_TRUE(whole);
  const InkBox box = InkBoxOf(*whole);
  EXPECT_GE(box.width, whole->width * 0.9) << "the mark is " << box.width << " x " << box.height;
  EXPECT_GE(box.height, whole->height * 0.9) << "the mark is " << box.width << " x " << box.height;
}

// Steps through the pictures FIRST..LAST of a series, loaded.
std::vector<Picture> LoadRange(const char* series, int first, int last) {
  std::vector<Picture> pictures;
  for (int i = first; i <= last; ++i) {
    std::optional<Picture> p = LoadPicture(series + std::to_string(i));
    if (!p) ADD_FAILURE() << series << i << " missing";
    if (p) pictures.push_back(std::move(*p));
  }
  return pictures;
}

// Which sixth of the colour circle a colourful pixel lies in (0 red, 1 yellow, ..., 5 magenta),
// or -1 for greys and darks.
int HueSextant(const std::array<int, 3>& c) {
  const int hi = std::max({c[0], c[1], c[2]}), lo = std::min({c[0], c[1], c[2]});
  if (hi < 77 || hi - lo < 0.35 * hi) return -1;
  const double d = hi - lo;
  double h = hi == c[0] ? (c[1] - c[2]) / d : hi == c[1] ? 2 + (c[2] - c[0]) / d : 4 + (c[0] - c[1]) / d;
  if (h < 0) h += 6;
  return static_cast<int>(std::floor(h + 0.5)) % 6;
}

// The rocket climbs on a trail bright enough and wide enough to see on any texture; the shell it
// bursts into spreads across most of the picture in stars of several colours.
TEST(PictureResources, FireworkRisesOnABrightTrailIntoAWideManyColouredBurst) {
  for (const Picture& p : LoadRange("FIREW", 1, 3)) {
    std::vector<int> widths;
    for (int y = 0; y < p.height; ++y) {
      int ink = 0, bright = 0;
      for (int x = 0; x < p.width; ++x) {
        ink += p.At(x, y) != 0;
        bright += p.At(x, y) != 0 && Luma(p, x, y) > 150;
      }
      if (ink) widths.push_back(bright);
    }
    ASSERT_FALSE(widths.empty());
    std::nth_element(widths.begin(), widths.begin() + widths.size() / 2, widths.end());
    const int median = widths[widths.size() / 2];
    ASSERT_GE(median, 2) << "a bright trail " << median << " pixels wide";
    ASSERT_LE(median, 4) << "a bright trail " << median << " pixels wide";
  }
  InkBox widest;
  std::array<int, 6> hues{};
  int coloured = 0;
  for (const Picture& p : LoadRange("FIREW", 4, 12)) {
    const InkBox box = InkBoxOf(p);
    if (box.width * box.height > widest.width * widest.height) widest = box;
    for (std::uint8_t v : p.pixels) {
      const int h = v ? HueSextant(p.colours[v]) : -1;
      if (h >= 0) ++hues[h], ++coloured;
    }
  }
  EXPECT_GE(widest.width, 100) << "the burst spreads to " << widest.width << " x " << widest.height;
  EXPECT_GE(widest.height, 100) << "the burst spreads to " << widest.width << " x " << widest.height;
  int colours = 0;
  for (int n : hues) colours += n >= coloured * 0.15;
  EXPECT_GE(colours, 3) << "colours of the stars";
}

// The fireball cools without a ring of near-black around it, and its smoke thins out until little
// is left.
TEST(PictureResources, ExplosionCoolsWithoutADarkRimAndItsSmokeThinsOut) {
  const std::vector<Picture> pictures = LoadRange("EXPLO", 1, 10);
  ASSERT_EQ(pictures.size(), 10u);
  std::vector<int> ink;
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    const Picture& p = pictures[i];
    const std::vector<int> steps = StepsFromOutside(p);
    int rim = 0, dark = 0;
    for (int y = 0; y < p.height; ++y) {
      for (int x = 0; x < p.width; ++x) {
        if (steps[std::size_t(y) * p.width + x] != 1) continue;
        ++rim;
        dark += Luma(p, x, y) < 40;
      }
    }
    ASSERT_LE(dark, rim * 0.05) << "EXPLO" << i + 1 << ": " << dark << " of " << rim << " edge pixels near black";
    int count = 0;
    for (std::uint8_t v : p.pixels) count += v != 0;
    ink.push_back(count);
  }
  for (std::size_t i = 7; i < ink.size(); ++i) ASSERT_LT(ink[i], ink[i - 1]) << "EXPLO" << i + 1;
  EXPECT_LT(ink[9] * 3, ink[6]) << "the last smoke against the first";
}

}  // namespace
