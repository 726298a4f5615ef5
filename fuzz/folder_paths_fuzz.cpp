// The paths the program makes from its environment: the settings folder from XDG_CONFIG_HOME and
// HOME, the sound lock's name from DISPLAY and its folder from XDG_RUNTIME_DIR. The input is the
// four values, split at NUL bytes. A settings folder is absolute, ends in the program's own folder
// and is used from an absolute XDG_CONFIG_HOME only; a lock name is one plain file name whatever
// DISPLAY holds; the lock's folder is the runtime folder given, only when it is absolute, or the
// private fallback, or none.
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dsound/sdl/display_sound_lock.h"
#include "platform/win/posix/ini_profile.h"

namespace {
void Require(bool holds) {
  if (!holds) std::abort();
}

constexpr std::string_view kKey = "Flarnex Screen Saver";

// Sets a variable from a buffer of its own: setenv would keep a copy of every value it was
// given, and ten million runs of them fill the memory.
void Put(std::string& entry, const char* name, const std::string& value) {
  unsetenv(name);
  if (value.empty()) return;
  entry = std::string(name) + "=" + value;
  putenv(entry.data());
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> values(1);
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == 0 && values.size() < 4)
      values.emplace_back();
    else
      values.back() += static_cast<char>(data[i]);
  }
  values.resize(4);
  const std::string& config = values[0];
  const std::string& home = values[1];
  const std::string& display = values[2];
  static std::string configEntry, homeEntry;
  Put(configEntry, "XDG_CONFIG_HOME", config);
  Put(homeEntry, "HOME", home);

  const std::string folder = ProfileFolder(std::string(kKey));
  if (!folder.empty()) {
    Require(folder.front() == '/');
    Require(folder.ends_with("/" + std::string(kKey)));
    const std::string base = folder.substr(0, folder.size() - kKey.size() - 1);
    if (config.starts_with('/')) {
      Require(config.starts_with(base) || base.empty());  // trailing slashes go
    } else {
      Require(base.ends_with("/.config"));
    }
    Require(ProfilePath(std::string(kKey), "Flarnex") == folder + "/Flarnex.ini");
  }

  const std::string name = DisplaySoundLockName(display);
  Require(name.starts_with("flarnex-sound-") && name.ends_with(".lock"));
  Require(name.find('/') == std::string::npos && name.find('\0') == std::string::npos);
  Require(name != "." && name != "..");

  const std::string& runtime = values[3];
  const std::string lockFolder = SoundLockFolder(runtime.c_str());
  const std::string fallback = "/tmp/flarnex-" + std::to_string(geteuid());
  Require(lockFolder.empty() || lockFolder == fallback || (lockFolder == runtime && runtime.starts_with('/')));
  return 0;
}
