// Looks at one output's pixels, a binary PPM as `grim -t ppm` writes it, and prints on one line
//   size WxH colours N nonblack M of T background B picture X Y W H columns C rows R
// colours: distinct colours (counted up to 1000); background: pixels of the colour RRGGBB given
// after the file (a desktop left uncovered); picture: the box around every pixel that is not
// black; columns and rows: how many distinct columns and rows the box holds, each counted where it
// differs from the one before. A 640 x 480 picture scaled up by whole pixels has at most 640 and
// 480 of them; one that the compositor stretched from a smaller buffer has fewer (nearest) or
// nearly one per pixel (filtered).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <unordered_set>
#include <vector>

namespace {

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;  // 0xRRGGBB, row after row
  std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

bool ReadPpm(const char* path, Picture& picture) {
  std::ifstream file(path, std::ios::binary);
  std::string magic;
  int maximum = 0;
  if (!(file >> magic >> picture.width >> picture.height >> maximum) || magic != "P6" || maximum != 255 ||
      picture.width <= 0 || picture.height <= 0)
    return false;
  file.get();  // the one whitespace byte before the pixels
  const std::size_t count = static_cast<std::size_t>(picture.width) * picture.height;
  std::vector<unsigned char> bytes(count * 3);
  if (!file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) return false;
  picture.pixels.resize(count);
  for (std::size_t i = 0; i < count; ++i)
    picture.pixels[i] = (std::uint32_t{bytes[3 * i]} << 16) | (std::uint32_t{bytes[3 * i + 1]} << 8) | bytes[3 * i + 2];
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: picture_probe FILE.ppm [RRGGBB]\n");
    return 2;
  }
  Picture picture;
  if (!ReadPpm(argv[1], picture)) {
    std::fprintf(stderr, "picture_probe: %s is no binary PPM with 8-bit samples\n", argv[1]);
    return 1;
  }
  const std::uint32_t background = argc == 3 ? static_cast<std::uint32_t>(std::strtoul(argv[2], nullptr, 16)) : 0;
  std::unordered_set<std::uint32_t> colours;
  long nonBlack = 0, backgroundPixels = 0;
  int left = picture.width, top = picture.height, right = -1, bottom = -1;
  for (int y = 0; y < picture.height; ++y)
    for (int x = 0; x < picture.width; ++x) {
      const std::uint32_t pixel = picture.at(x, y);
      if (colours.size() < 1000) colours.insert(pixel);
      if (argc == 3 && pixel == background) ++backgroundPixels;
      if (pixel == 0) continue;
      ++nonBlack;
      if (x < left) left = x;
      if (x > right) right = x;
      if (y < top) top = y;
      if (y > bottom) bottom = y;
    }
  int columns = 0, rows = 0;
  for (int x = left; x <= right; ++x) {
    bool differs = x == left;
    for (int y = top; !differs && y <= bottom; ++y) differs = picture.at(x, y) != picture.at(x - 1, y);
    columns += differs;
  }
  for (int y = top; y <= bottom; ++y) {
    bool differs = y == top;
    for (int x = left; !differs && x <= right; ++x) differs = picture.at(x, y) != picture.at(x, y - 1);
    rows += differs;
  }
  if (right < 0) left = top = 0, right = bottom = -1;
  std::printf("size %dx%d colours %zu nonblack %ld of %ld background %ld picture %d %d %d %d columns %d rows %d\n",
              picture.width, picture.height, colours.size(), nonBlack, static_cast<long>(picture.pixels.size()),
              backgroundPixels, left, top, right - left + 1, bottom - top + 1, columns, rows);
  return 0;
}
