/*
 * Turns a string into glyph bitmaps with FreeType, lays them along a pen and merges them into one
 * coverage map for MakeDistanceField. SetText runs Layout twice on the same face: first at a trial
 * size to measure the ink, then at the size that fits the box. Each call opens and closes its own
 * library and face, so no font state outlives it.
 */
#include "assets/typesetting.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <vector>

namespace {

// SetText declares this before its Face: destruction runs in reverse, and FT_Done_FreeType would
// also free a face that is still open.
struct Library {
  FT_Library lib = nullptr;
  Library() {
    if (FT_Init_FreeType(&lib) != 0) throw std::runtime_error("FreeType does not start");
  }
  ~Library() { FT_Done_FreeType(lib); }
};

struct Face {
  FT_Face face = nullptr;
  Face(FT_Library lib, const std::string& file) {
    if (FT_New_Face(lib, file.c_str(), 0, &face) != 0) throw std::runtime_error("cannot open font " + file);
  }
  ~Face() { FT_Done_Face(face); }
};

// One glyph's coverage and where it goes, in 1/64 pixels of the pen position.
struct Placed {
  std::vector<float> coverage;
  int width = 0, rows = 0;
  long left = 0, top = 0;  // bitmap offset from the pen in whole pixels
  long penX = 0;           // 26.6
};

struct Line {
  std::vector<Placed> glyphs;
  long minX = 0, maxX = 0, minY = 0, maxY = 0;  // ink box in pixels, y up from the baseline
};

Line Layout(FT_Face face, const std::string& text, const TextStyle& style, double pixelSize) {
  FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(std::lround(pixelSize * 64)), 72, 72);
  FT_Matrix m;
  // 16.16 fixed point, where 65536 stands for 1: a slant of 0.2 is stored as 13107.
  m.xx = static_cast<FT_Fixed>(std::lround(style.stretch * 65536));
  m.xy = static_cast<FT_Fixed>(std::lround(style.slant * 65536));
  m.yx = 0;
  m.yy = 0x10000;
  FT_Set_Transform(face, &m, nullptr);
  Line line;
  line.minX = line.minY = 1L << 30;
  line.maxX = line.maxY = -(1L << 30);
  long pen = 0;
  FT_UInt previous = 0;
  for (unsigned char ch : text) {
    const FT_UInt index = FT_Get_Char_Index(face, ch);
    if (previous && FT_HAS_KERNING(face)) {
      FT_Vector kern;
      FT_Get_Kerning(face, previous, index, FT_KERNING_UNFITTED, &kern);
      // FreeType applies the transform to a glyph's advance but not to its kerning, so the stretch
      // is applied here by hand.
      pen += std::lround(kern.x * style.stretch);
    }
    previous = index;
    if (FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_NO_HINTING) != 0) continue;
    const FT_GlyphSlot g = face->glyph;
    Placed p;
    p.width = static_cast<int>(g->bitmap.width);
    p.rows = static_cast<int>(g->bitmap.rows);
    p.left = g->bitmap_left;
    p.top = g->bitmap_top;
    p.penX = pen;
    p.coverage.resize(static_cast<std::size_t>(p.width) * p.rows);
    for (int y = 0; y < p.rows; ++y) {
      for (int x = 0; x < p.width; ++x) p.coverage[y * p.width + x] = g->bitmap.buffer[y * g->bitmap.pitch + x] / 255.0f;
    }
    // A space has no bitmap: it leaves the ink box alone but still moves the pen.
    if (p.width > 0) {
      line.minX = std::min(line.minX, (pen >> 6) + p.left);
      line.maxX = std::max(line.maxX, (pen >> 6) + p.left + p.width);
      line.minY = std::min(line.minY, p.top - p.rows);
      line.maxY = std::max(line.maxY, p.top);
    }
    line.glyphs.push_back(std::move(p));
    pen += g->advance.x + std::lround(style.tracking * pixelSize * 64);
  }
  return line;
}

// Opens the file only to test it, so that a missing font is reported by its path before any
// setting starts.
std::string Existing(const std::string& path) {
  if (FILE* f = std::fopen(path.c_str(), "rb")) {
    std::fclose(f);
    return path;
  }
  throw std::runtime_error("font missing: " + path);
}

}  // namespace

std::string BoldSansFont() { return Existing(FLARNEX_FONT_DIR "/DejaVuSans-Bold.ttf"); }
std::string BoldSerifFont() { return Existing(FLARNEX_FONT_DIR "/DejaVuSerif-Bold.ttf"); }

DistanceField SetText(const std::string& text, const TextStyle& style, int width, int height, int margin, int scale) {
  Library lib;
  Face face(lib.lib, style.fontFile);
  const double boxW = (width - 2.0 * margin) * scale, boxH = (height - 2.0 * margin) * scale;
  // Measure at a trial size, then scale to fit the box both ways.
  const double trial = 100;
  const Line probe = Layout(face.face, text, style, trial);
  // The tighter side decides: probe ink of 400 by 80 in a box of 800 by 200 gives min(2, 2.5) = 2,
  // so the line is set at size 200. The text needs some ink, as its extent is the divisor.
  const double fit = std::min(boxW / (probe.maxX - probe.minX), boxH / (probe.maxY - probe.minY));
  const Line line = Layout(face.face, text, style, trial * fit);

  const int fw = width * scale, fh = height * scale;
  std::vector<float> coverage(static_cast<std::size_t>(fw) * fh, 0.0f);
  const long inkW = line.maxX - line.minX, inkH = line.maxY - line.minY;
  const long originX = (fw - inkW) / 2 - line.minX;
  // Line measures y upwards, the field downwards. With fh 100 and ink from -10 to 30, the gap is
  // 30 and the baseline 60, so the ink fills rows 30 to 69.
  const long baseline = (fh - inkH) / 2 + line.maxY;
  for (const Placed& p : line.glyphs) {
    const long gx = originX + (p.penX >> 6) + p.left, gy = baseline - p.top;
    for (int y = 0; y < p.rows; ++y) {
      for (int x = 0; x < p.width; ++x) {
        const long px = gx + x, py = gy + y;
        if (px < 0 || py < 0 || px >= fw || py >= fh) continue;
        float& c = coverage[py * fw + px];
        // Boxes of slanted or kerned glyphs can overlap; taking the maximum stops an empty corner
        // from wiping out a neighbour's ink and keeps the coverage within 1.
        c = std::max(c, p.coverage[y * p.width + x]);
      }
    }
  }
  return MakeDistanceField(coverage, fw, fh);
}
