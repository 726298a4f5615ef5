// flarnex-assets OUTPUT_FOLDER: paints, synthesises and writes every picture, sound and icon of
// the program, and a contact sheet of the pictures. Everything is computed from fixed seeds, so
// each run writes the same bytes.
#include <cstdio>
#include <exception>
#include <future>
#include <string>
#include <vector>

#include "assets/contact_sheet.h"
#include "assets/effects.h"
#include "assets/emblem.h"
#include "assets/explosion.h"
#include "assets/firework.h"
#include "assets/icons.h"
#include "assets/lettering.h"
#include "assets/maker_logo.h"
#include "assets/music.h"
#include "assets/palette.h"
#include "assets/textures.h"
#include "assets/writers.h"

namespace {

struct NamedPicture {
  std::string name;
  IndexedImage image;
};

// The pictures drawn over the background, in the order the contact sheet shows them; each
// inner list is one row of the sheet.
std::vector<std::vector<NamedPicture>> MakeSprites(const Palette& palette) {
  // Each series is painted on a thread of its own; none shares anything that changes.
  auto series = [&](const char* name, int count, IndexedImage (*make)(int, const Palette&)) {
    return std::async(std::launch::async, [=, &palette] {
      std::vector<NamedPicture> group;
      for (int i = 0; i < count; ++i) group.push_back({name + std::to_string(i + 1), make(i, palette)});
      return group;
    });
  };
  std::future<std::vector<NamedPicture>> parts[] = {
      series("PYXLOGO", kEmblemSteps, MakeEmblem),
      series("EXPLO", kExplosionFrames, MakeExplosion),
      series("FIREW", kFireworkFrames, MakeFirework),
      series("TREV", kLogoPictures, MakeMakerLogo),
  };
  std::vector<NamedPicture> lettering{{"FLARN1", MakeTitle(palette)}, {"VANTREXA", MakeWordmark(palette)}};
  std::vector<std::vector<NamedPicture>> groups;
  for (auto& part : parts) groups.push_back(part.get());
  groups.push_back(std::move(lettering));
  return groups;
}

void WriteSounds(const std::string& out) {
  const struct {
    const char* name;
    Signal (*make)();
  } effects[] = {
      {"EXPLO", MakeExplosionSound}, {"FIREWORK", MakeFireworkSound}, {"LOGO", MakeBounceSound},
      {"TREVOKAN", MakeMakerJingle}, {"FLARNEX", MakeTitleStinger},   {"FLARN2", MakeTitleSparkle},
      {"INTRO", MakeIntroSwell},
  };
  std::uint64_t seed = 1;
  for (const auto& e : effects) WriteFile(out + e.name + ".wav", WavBytes(ToPcm8(e.make(), nullptr, seed++), 1));
  for (int i = 0; i < kLoopCount; ++i) {
    const Stereo loop = MakeLoop(i);
    WriteFile(out + "LOOP" + std::to_string(i + 1) + ".wav", WavBytes(ToPcm8(loop.left, &loop.right, seed++), 2));
  }
}

void Generate(const std::string& out) {
  // The sounds are made beside the pictures, on a thread of their own.
  std::future<void> sounds = std::async(std::launch::async, WriteSounds, out);
  std::vector<Texture> textures;
  std::vector<Palette> palettes;
  for (int i = 0; i < kTextureCount; ++i) {
    textures.push_back(MakeTexture(i));
    palettes.push_back(MakePalette(textures.back().colours));
    WriteFile(out + "BITMAP" + std::to_string(i + 1) + ".bmp", BmpBytes(textures.back().image, palettes.back()));
  }
  // Sprites are stored with the shared colours only; the show never reads a sprite's table.
  const Palette shared = SharedPalette();
  const auto sprites = MakeSprites(shared);
  for (const auto& group : sprites) {
    for (const NamedPicture& p : group) WriteFile(out + p.name + ".bmp", BmpBytes(p.image, shared));
  }
  // The program's icon: one file per size for the desktop's theme, all of them in one for the
  // program's own windows.
  std::vector<RgbaImage> programIcons;
  for (int size : kProgramIconSizes) {
    programIcons.push_back(MakeProgramIcon(size));
    WritePng(out + "program-icon-" + std::to_string(size) + ".png", programIcons.back());
  }
  WriteFile(out + "program-icon.ico", IcoBytes(programIcons));
  const RgbaImage icons[] = {MakeMakerIcon(), MakeDocumentIcon(), MakeCursor()};
  WritePng(out + "IDI_TREVOKAN.png", icons[0]);
  WritePng(out + "IDR_VORPTYPE.png", icons[1]);
  WritePng(out + "cursor129.png", icons[2]);

  std::vector<SheetGroup> sheet(1);
  for (int i = 0; i < kTextureCount; ++i) sheet[0].push_back({&textures[i].image, &palettes[i], nullptr, 2});
  for (const auto& group : sprites) {
    sheet.emplace_back();
    for (const NamedPicture& p : group) sheet.back().push_back({&p.image, &palettes[0], nullptr, 1});
  }
  sheet.emplace_back();
  for (const RgbaImage& icon : programIcons) sheet.back().push_back({nullptr, nullptr, &icon, 1});
  for (const RgbaImage& icon : icons) sheet.back().push_back({nullptr, nullptr, &icon, 1});
  WritePng(out + "contact-sheet.png", MakeContactSheet(sheet));
  sounds.get();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: flarnex-assets OUTPUT_FOLDER\n");
    return 2;
  }
  try {
    Generate(std::string(argv[1]) + "/");
  } catch (const std::exception& e) {
    std::fprintf(stderr, "flarnex-assets: %s\n", e.what());
    return 1;
  }
  return 0;
}
