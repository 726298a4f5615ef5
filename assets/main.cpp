// flarnex-assets OUTPUT_FOLDER: paints, synthesises and writes every picture, sound and icon of
// the program. Everything is computed from fixed seeds, so each run writes the same bytes.
#include <cstdio>
#include <exception>
#include <string>

#include "assets/icons.h"
#include "assets/writers.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: flarnex-assets OUTPUT_FOLDER\n");
    return 2;
  }
  const std::string out = std::string(argv[1]) + "/";
  try {
    WritePng(out + "icon128.png", MakeProgramIcon());
    WritePng(out + "IDI_TREVOKAN.png", MakeMakerIcon());
    WritePng(out + "IDR_VORPTYPE.png", MakeDocumentIcon());
    WritePng(out + "cursor129.png", MakeCursor());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "flarnex-assets: %s\n", e.what());
    return 1;
  }
  return 0;
}
