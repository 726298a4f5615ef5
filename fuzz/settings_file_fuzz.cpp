// The settings file as the program reads it and OK rewrites it, on a real file. Reading never
// changes it; Sound reads as the whole decimal number it holds, or the default. Storing both keys
// keeps every line of a file that reads as text and changes nothing else, and fails on one that
// cannot be read whole (over 1 MiB) or is no text, leaving it as it was. The first byte chooses
// the values written, and 0xFF makes the file larger than the limit; the rest is the file.
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

#include "platform/win/ini_document.h"
#include "platform/win/posix/ini_profile.h"

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kLimit = 1 << 20;

void Require(bool holds) {
  if (!holds) std::abort();
}

// A folder of the target's own, removed when the process ends.
class Scratch {
 public:
  Scratch() {
    // In TMPDIR when it is set: every stored file is synced, and a long run wants a memory one.
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && tmp[0] == '/' ? tmp : "/tmp") + "/flarnex-fuzz-settings-XXXXXX";
    Require(mkdtemp(pattern.data()) != nullptr);
    root_ = pattern;
  }
  ~Scratch() {
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }
  std::string Folder() const { return root_ + "/Flarnex Screen Saver"; }

 private:
  std::string root_;
};

const std::string& Folder() {
  static const Scratch scratch;
  static const std::string folder = scratch.Folder();
  return folder;
}

std::string Contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// What Sound reads as: a whole decimal number that fits an int, with one '+' or '-' before it
// and blanks around it, or the default.
std::optional<int> Number(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  if (text.empty()) return std::nullopt;
  const std::string s(text);
  if (!(s[0] == '+' || s[0] == '-' || (s[0] >= '0' && s[0] <= '9'))) return std::nullopt;
  if ((s[0] == '+' || s[0] == '-') && (s.size() == 1 || s[1] < '0' || s[1] > '9')) return std::nullopt;
  if (s.size() > 1 && s[0] == '+' && s[1] == '-') return std::nullopt;
  char* end = nullptr;
  errno = 0;
  const long value = std::strtol(s.c_str(), &end, 10);
  if (errno != 0 || *end != '\0' || value < INT32_MIN || value > INT32_MAX) return std::nullopt;
  return static_cast<int>(value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const std::string folder = Folder();
  const std::string path = folder + "/Flarnex.ini";
  std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  if (data[0] == 0xFF) text += "\n;" + std::string(kLimit, 'x');  // past the limit
  fs::create_directories(folder);
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;

  const std::optional<IniDocument> doc = text.size() <= kLimit ? IniDocument::Parse(text) : std::nullopt;
  const UINT sound = ProfileGetInt(path, "Settings", "Sound", 7);
  std::optional<int> expected;
  if (doc)
    if (const std::optional<std::string> value = doc->Get("Settings", "Sound")) expected = Number(*value);
  Require(sound == static_cast<UINT>(expected.value_or(7)));
  Require(Contents(path) == text);

  const int highDetail = data[0] & 1, soundOn = (data[0] >> 1) & 1;
  const ProfileInt both[] = {{"High Detail", highDetail}, {"Sound", soundOn}};
  const BOOL stored = ProfileWriteInts(path, "Settings", both);
  if (!doc) {
    Require(!stored);
    Require(Contents(path) == text);
    return 0;
  }
  Require(stored);
  IniDocument written = *doc;
  if (written.Get("Settings", "High Detail") != std::to_string(highDetail))
    written.Set("Settings", "High Detail", std::to_string(highDetail));
  if (written.Get("Settings", "Sound") != std::to_string(soundOn)) written.Set("Settings", "Sound", std::to_string(soundOn));
  Require(Contents(path) == written.Text());
  Require(ProfileGetInt(path, "Settings", "High Detail", 7) == static_cast<UINT>(highDetail));
  Require(ProfileGetInt(path, "Settings", "Sound", 7) == static_cast<UINT>(soundOn));
  return 0;
}
