#include "platform/dsound/sdl/display_sound_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>

#include "platform/win/wayland_window.h"

DisplaySoundLock::~DisplaySoundLock() {
  if (fd_ >= 0) close(fd_);
}

std::string DisplaySoundLockPath(const std::string& runtimeDir, const std::string& display) {
  if (runtimeDir.empty() || runtimeDir[0] != '/') return {};
  std::string name = display;
  const std::size_t colon = name.rfind(':');
  const std::size_t dot = name.find('.', colon == std::string::npos ? 0 : colon);
  if (colon != std::string::npos && dot != std::string::npos) name.erase(dot);
  for (char& c : name) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (!std::isalnum(u) && c != '.' && c != '-' && c != ':') c = '_';
  }
  return runtimeDir + "/flarnex-sound-" + name + ".lock";
}

bool DisplaySoundLock::Take() {
  if (fd_ >= 0) return true;
  const char* runtimeDir = std::getenv("XDG_RUNTIME_DIR");
  // On a Wayland compositor of their own the program's processes share its name instead.
  const std::string* wayland = WaylandDisplayInUse();
  const char* display = wayland != nullptr ? wayland->c_str() : std::getenv("DISPLAY");
  const std::string path = DisplaySoundLockPath(runtimeDir ? runtimeDir : "", display ? display : "");
  if (path.empty()) return true;
  // Never through a link someone else put there.
  const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return true;
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    close(fd);
    return false;
  }
  fd_ = fd;
  return true;
}
