#include "assets/icon_pixels.h"

#include <array>
#include <cmath>
#include <stdexcept>
#include <string_view>

#include "assets/palette.h"
#include "assets/quantise.h"

namespace {

// Each design is the icon's upper left quarter, one letter a pixel; the other quarters are the
// same turned by a quarter, a half and three quarters about the centre, as the compass is.
//   .  nothing          e  the tile's rim          t  the tile
//   g  the gold ring    d  the ring's shade        s  a steel rivet
//   L  the main star's lit side    D  its shaded side
//   b  the star behind, lit side   B  its shaded side
//   r  the jewel
// Which way the light falls is the painter's business, by where each pixel lies, so the turned
// quarters are lit from the upper left like the rest.
constexpr std::array<std::string_view, 8> kIcon16{
    "..eeeeee",
    ".etttttL",
    "etttttgL",
    "etttggtL",
    "ettgtttL",
    "ettgttLL",
    "etgttDDL",
    "eDDDDDDr",
};

constexpr std::array<std::string_view, 12> kIcon24{
    "..eeeeeeeeee",
    ".etttttttttt",
    "ettttttttttt",
    "etttttttgggL",
    "etttttgggggL",
    "ettttggggttL",
    "etttgggtttLL",
    "etttggtBttLL",
    "ettgggttBbLL",
    "ettggtttBBLL",
    "ettggtDDDDDg",
    "ettDDDDDDDgr",
};

constexpr std::array<std::string_view, 16> kIcon32{
    "...eeeeeeeeeeeee",
    ".eettttttttttttt",
    ".etttttttttttttt",
    "ettttttttttttttL",
    "ettttttttttggggL",
    "ettttttttggggddL",
    "etttttttgggddttL",
    "ettttttggddtttLL",
    "etttttggBtttttLL",
    "ettttggdtBbtttLL",
    "ettttggdtBBbttLL",
    "etttggdtttBBbLLL",
    "etttggdttttBBLLL",
    "etttgdtttttDDDgg",
    "etttgdtDDDDDDgrr",
    "ettDDDDDDDDDDgrr",
};

constexpr std::array<std::string_view, 24> kIcon48{
    "....eeeeeeeeeeeeeeeeeeee",
    "...eettttttttttttttttttt",
    "..ettttttttttttttttttttt",
    ".etttttttttttttttttttttt",
    "eetttttttttttttttttttttt",
    "ettttttttttttttttttttggL",
    "ettttttttttttttttggggggL",
    "ettttttttttttttggggggggL",
    "ettttttttttttgggggggdddL",
    "etttttttttttgggggdddttLL",
    "ettttttttttggggdddttttLL",
    "etttttttttggggddttttttLL",
    "ettttttttgggBdttttttttLL",
    "etttttttggggdBbttttttLLL",
    "etttttttgggdtBBbtttttLLL",
    "ettttttgggddttBBbbtttLLL",
    "ettttttgggdttttBBbbbtLLL",
    "etttttgggddttttBBBbbLLLL",
    "etttttgggdttttttBBBbLLLL",
    "etttttgggdttttttBBBBLLLL",
    "etttttggdttttttttDDDDLgg",
    "ettttgggdttttDDDDDDDDggr",
    "ettttgggdDDDDDDDDDDDggrr",
    "ettttDDDDDDDDDDDDDDDgrrr",
};

// Every row as long as the design is high, so every pixel has its letter.
template <std::size_t N>
constexpr bool IsSquare(const std::array<std::string_view, N>& quarter) {
  for (std::string_view row : quarter)
    if (row.size() != N) return false;
  return true;
}
static_assert(IsSquare(kIcon16) && IsSquare(kIcon24) && IsSquare(kIcon32) && IsSquare(kIcon48));

// The letter at pixel (x, y) of a design for a picture `size` pixels square.
template <std::size_t N>
char LetterAt(const std::array<std::string_view, N>& quarter, int size, int x, int y) {
  const int half = size / 2, last = size - 1;
  // Back into the upper left quarter: the quarter to the right is it turned clockwise once, the
  // lower right twice, the lower left three times.
  int qx = x, qy = y;
  if (x >= half && y < half) {
    qx = y;
    qy = last - x;
  } else if (x >= half && y >= half) {
    qx = last - x;
    qy = last - y;
  } else if (x < half && y >= half) {
    qx = last - y;
    qy = x;
  }
  return quarter[static_cast<std::size_t>(qy)][static_cast<std::size_t>(qx)];
}

// The colour of a letter at a place, where u and v run from -1 at the upper left to 1 at the
// lower right; false for a pixel left empty.
bool ColourOf(char letter, double u, double v, Rgb& out) {
  const double r2 = u * u + v * v;
  // Towards the upper left (1) or the lower right (0): how a curved metal surface catches light.
  const double lit = std::clamp(0.5 - (u + v) * 0.5, 0.0, 1.0);
  const double down = (v + 1) / 2;
  Colour c;
  switch (letter) {
    case '.':
      return false;
    case 'e':
      c = MixColour(Rgb255(92, 124, 210), Rgb255(4, 6, 22), down);
      break;
    case 't':
      c = MixColour(Rgb255(30, 50, 120), Rgb255(6, 8, 30), down) + Rgb255(70, 140, 255) * (0.45 * std::exp(-r2 * 2.2));
      break;
    case 'g':
      c = kGold.colours->At(0.55 + 0.4 * lit);
      break;
    case 'd':
      c = kGold.colours->At(0.2 + 0.2 * lit);
      break;
    case 's':
      c = kSteel.colours->At(0.55 + 0.4 * lit);
      break;
    case 'L':
      c = kSteel.colours->At(0.9 + 0.1 * lit);
      break;
    case 'D':
      c = kSteel.colours->At(0.45 + 0.1 * lit);
      break;
    case 'b':
      c = kSteel.colours->At(0.55 + 0.1 * lit) * 0.85;
      break;
    case 'B':
      c = kSteel.colours->At(0.35 + 0.1 * lit) * 0.85;
      break;
    case 'r':
      c = kFire.colours->At(0.35 + 0.55 * lit);
      break;
    default:
      throw std::logic_error(std::string("icon design: no colour for '") + letter + "'");
  }
  out = ToRgb(c);
  return true;
}

template <std::size_t N>
RgbaImage FromDesign(const std::array<std::string_view, N>& quarter) {
  const int size = static_cast<int>(N) * 2;
  RgbaImage out(size, size);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const double u = (x + 0.5) / (size / 2.0) - 1, v = (y + 0.5) / (size / 2.0) - 1;
      Rgb c;
      if (!ColourOf(LetterAt(quarter, size, x, y), u, v, c)) continue;
      std::uint8_t* o = out.At(x, y);
      o[0] = c.r;
      o[1] = c.g;
      o[2] = c.b;
      o[3] = 255;
    }
  }
  return out;
}

}  // namespace

RgbaImage MakePixelProgramIcon(int size) {
  switch (size) {
    case 16:
      return FromDesign(kIcon16);
    case 24:
      return FromDesign(kIcon24);
    case 32:
      return FromDesign(kIcon32);
    case 48:
      return FromDesign(kIcon48);
  }
  throw std::invalid_argument("no pixel design of the program's icon at " + std::to_string(size) + " pixels");
}
