// Makes the fuzz targets' seed inputs from the program's generated pictures and sounds and from a
// few texts of each kind the readers take, one folder a target:
//   flarnex-fuzz-seeds <assets folder> <dialog templates folder> <out folder>
// The seeds are small on purpose (a small picture, a short sound): the fuzzer mutates them, and
// large inputs would only make every run slower.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;
using Bytes = std::vector<unsigned char>;

namespace {

constexpr std::size_t kBmpFileHeader = 14;
constexpr std::size_t kInfoHeader = 40;
constexpr std::size_t kColourTable = 256 * 4;
constexpr std::size_t kWaveHeader = 44;
constexpr std::size_t kWaveSamples = 2000;

Bytes ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFile(const fs::path& path, const Bytes& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                               static_cast<std::streamsize>(bytes.size()));
}

void WriteText(const fs::path& path, const std::string& text) { WriteFile(path, Bytes(text.begin(), text.end())); }

std::uint32_t Le32(const Bytes& b, std::size_t at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

void PutLe16(Bytes& b, unsigned value) {
  b.push_back(static_cast<unsigned char>(value));
  b.push_back(static_cast<unsigned char>(value >> 8));
}

void SetLe32(Bytes& b, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<unsigned char>(value >> (8 * i));
}

// Rows of an 8-bit BMP are padded to whole 32-bit words.
std::size_t BmpStride(int width) { return (static_cast<std::size_t>(width) + 3) & ~std::size_t{3}; }

// The same 8-bit BMP cut to its left `width` columns, so that its rows need padding.
Bytes NarrowerBmp(const Bytes& bmp, int width) {
  const int oldWidth = static_cast<int>(Le32(bmp, 18));
  const int height = static_cast<int>(Le32(bmp, 22));
  const std::size_t bits = Le32(bmp, 10);
  Bytes out(bmp.begin(), bmp.begin() + static_cast<std::ptrdiff_t>(bits));
  for (int row = 0; row < height; ++row) {
    const auto line = bmp.begin() + static_cast<std::ptrdiff_t>(bits + row * BmpStride(oldWidth));
    out.insert(out.end(), line, line + width);
    out.resize(out.size() + BmpStride(width) - static_cast<std::size_t>(width), 0);
  }
  SetLe32(out, 2, static_cast<std::uint32_t>(out.size()));
  SetLe32(out, 18, static_cast<std::uint32_t>(width));
  SetLe32(out, 34, static_cast<std::uint32_t>(out.size() - bits));
  return out;
}

// An 8-bit PCX file of the same picture: header, run-length coded rows (top row first), then the
// palette marker and 256 RGB triples.
Bytes PcxFromBmp(const Bytes& bmp) {
  const int width = static_cast<int>(Le32(bmp, 18));
  const int height = static_cast<int>(Le32(bmp, 22));
  const std::size_t bits = Le32(bmp, 10);
  const std::size_t stride = BmpStride(width);
  const int bytesPerLine = width + (width & 1);
  Bytes pcx = {10, 5, 1, 8};
  for (unsigned v : {0u, 0u, static_cast<unsigned>(width - 1), static_cast<unsigned>(height - 1), 72u, 72u}) PutLe16(pcx, v);
  pcx.resize(65, 0);  // the 16-colour palette and the reserved byte
  pcx.push_back(1);   // planes
  PutLe16(pcx, static_cast<unsigned>(bytesPerLine));
  PutLe16(pcx, 1);
  pcx.resize(128, 0);
  for (int row = 0; row < height; ++row) {
    const unsigned char* line = &bmp[bits + static_cast<std::size_t>(height - 1 - row) * stride];
    for (int x = 0; x < bytesPerLine;) {
      const unsigned char value = x < width ? line[x] : 0;
      int run = 1;
      while (x + run < bytesPerLine && run < 63 && (x + run < width ? line[x + run] : 0) == value) ++run;
      if (run > 1 || value >= 0xC0) pcx.push_back(static_cast<unsigned char>(0xC0 | run));
      pcx.push_back(value);
      x += run;
    }
  }
  pcx.push_back(12);
  for (std::size_t i = 0; i < 256; ++i) {
    const std::size_t entry = kBmpFileHeader + kInfoHeader + 4 * i;
    pcx.insert(pcx.end(), {bmp[entry + 2], bmp[entry + 1], bmp[entry]});
  }
  return pcx;
}

// The sound cut to its first samples, with the sizes in its header to match.
Bytes ShortWave(Bytes wave) {
  const std::size_t keep = std::min(wave.size() - kWaveHeader, kWaveSamples);
  wave.resize(kWaveHeader + keep);
  SetLe32(wave, 4, static_cast<std::uint32_t>(wave.size() - 8));
  SetLe32(wave, 40, static_cast<std::uint32_t>(keep));
  return wave;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s <assets folder> <dialog templates folder> <out folder>\n", argv[0]);
    return 2;
  }
  const fs::path assets = argv[1], dialogs = argv[2], out = argv[3];

  // The smallest pictures: a texture, and an explosion frame cut to a width that is no multiple
  // of 4 (every generated picture's is one), so that the readers' row padding is seeded too.
  const std::pair<const char*, int> pictures[] = {{"BITMAP1", 0}, {"EXPLO1", 3}};  // columns cut off
  for (const auto& [name, cut] : pictures) {
    Bytes bmp = ReadFile(assets / (std::string(name) + ".bmp"));
    if (bmp.size() < kBmpFileHeader + kInfoHeader + kColourTable) {
      std::fprintf(stderr, "flarnex-fuzz-seeds: %s.bmp is no picture\n", name);
      return 1;
    }
    if (cut > 0) bmp = NarrowerBmp(bmp, static_cast<int>(Le32(bmp, 18)) - cut);
    WriteFile(out / "bmp" / name, bmp);
    WriteFile(out / "packed_dib" / name, Bytes(bmp.begin() + kBmpFileHeader, bmp.end()));
    WriteFile(out / "pcx" / name, PcxFromBmp(bmp));
    WriteFile(out / "picture_files" / (std::string(name) + ".bmp"), bmp);
    WriteFile(out / "picture_files" / (std::string(name) + ".pcx"), PcxFromBmp(bmp));
    WriteFile(out / "picture_files" / (std::string(name) + ".dib"), Bytes(bmp.begin() + kBmpFileHeader, bmp.end()));
    WriteFile(out / "texture_bitmap" / name, Bytes(bmp.begin() + kBmpFileHeader, bmp.end()));
  }
  // The first four bytes of a sound input choose volume, pan, pitch and looping (see the target):
  // once full and centred, once panned, pitched up and looping.
  const std::pair<const char*, Bytes> sounds[] = {{"LOGO", {100, 100, 0, 0}}, {"EXPLO", {60, 10, 20, 1}}};
  for (const auto& [name, choices] : sounds) {
    const Bytes wave = ReadFile(assets / (std::string(name) + ".wav"));
    if (wave.size() < kWaveHeader) {
      std::fprintf(stderr, "flarnex-fuzz-seeds: %s.wav is no sound\n", name);
      return 1;
    }
    Bytes input = choices;
    const Bytes cut = ShortWave(wave);
    input.insert(input.end(), cut.begin(), cut.end());
    WriteFile(out / "wave" / name, input);
  }

  // The first byte of an ini input chooses what is written (see the target).
  WriteText(out / "ini" / "settings", std::string("\x00", 1) + "[Settings]\nSound=1\nHigh Detail=0\n");
  WriteText(out / "ini" / "by_hand", std::string("\x05", 1) +
                                          "\xEF\xBB\xBF; written by hand\r\n[Other]\r\nA = b\r\n\r\n[Settings]\r\r\nSound=0");
  for (const auto& entry : fs::directory_iterator(dialogs))
    if (entry.path().extension() == ".dlg") WriteFile(out / "dialog_template" / entry.path().stem(), ReadFile(entry.path()));
  for (const char* id : {"4194317", "0x40000d", "0X7fffffff", "0xFFFFFFFF"})
    WriteText(out / "window_id" / id, id);
  // The settings file's first byte chooses the values OK stores (see the target).
  WriteText(out / "settings_file" / "stored", std::string("\x01", 1) + "[Settings]\nSound=1\nHigh Detail=0\n");
  WriteText(out / "settings_file" / "by_hand", std::string("\x02", 1) +
                                                   "; mine\r\n[Settings]\r\nSound = -1\r\nnot a setting\r\n[Other\r\nA=+2");
  WriteText(out / "settings_file" / "too_large", std::string("\xFF", 1) + "[Settings]\nSound=2\n");
  // XDG_CONFIG_HOME, HOME, DISPLAY and XDG_RUNTIME_DIR, split at NUL bytes.
  const auto withNuls = [](const auto& text) { return std::string(text, sizeof text - 1); };
  WriteText(out / "folder_paths" / "usual", withNuls("\0/home/someone\0:0.0\0/run/user/1000"));
  WriteText(out / "folder_paths" / "own_config", withNuls("/conf//\0\0host.example:10.1\0/tmp"));
  WriteText(out / "folder_paths" / "relative", withNuls("conf\0/\0../../x\0run"));
  // The command line: a first byte whose lowest bit sets XSCREENSAVER_WINDOW to the first field.
  WriteText(out / "command_line" / "xscreensaver", withNuls("\x01" "0x40000d\0--root"));
  WriteText(out / "command_line" / "window_id", withNuls("\x01" "12\0--window-id\0" "0x400001\0--no-sound"));
  WriteText(out / "command_line" / "empty_id", withNuls("\x00" "--window-id\0\0s"));
  WriteText(out / "command_line" / "switch", withNuls("\x00" "--sound\0/S\0--help"));
  // A string table entry: two bytes of id, then the text.
  WriteText(out / "string_table" / "title", std::string("\x00\xE0", 2) + "Flarnex");
  // The program's icon, as one picture and as the icon file of all its sizes, and the cursor.
  for (const char* name : {"program-icon-64.png", "program-icon.ico", "cursor129.png"})
    WriteFile(out / "icon" / name, ReadFile(assets / name));
  return 0;
}
