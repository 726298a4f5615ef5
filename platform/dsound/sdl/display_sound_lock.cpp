#include "platform/dsound/sdl/display_sound_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>

#include "platform/win/wayland_window.h"

namespace {

// Whether the folder open at `fd` is the user's alone: theirs, and nobody else may enter it.
bool IsPrivateFolder(int fd) {
  struct stat st {};
  return fstat(fd, &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == geteuid() && (st.st_mode & 0777) == 0700;
}

// The folder opened when it is private, else -1.
int OpenPrivateFolder(const std::string& folder, int extraFlags) {
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | extraFlags);
  if (fd >= 0 && IsPrivateFolder(fd)) return fd;
  if (fd >= 0) close(fd);
  return -1;
}

std::string FallbackFolder() { return "/tmp/flarnex-" + std::to_string(geteuid()); }

// The lock folder, open, or -1; see SoundLockFolder.
int OpenLockFolder(const char* runtimeDir, std::string& folder) {
  if (runtimeDir != nullptr && runtimeDir[0] == '/') {
    folder = runtimeDir;
    const int fd = OpenPrivateFolder(folder, 0);
    if (fd >= 0) return fd;
  }
  // Anyone may write to /tmp, so the folder there is never reached through a link, and one that
  // someone else made first is not used.
  folder = FallbackFolder();
  if (mkdir(folder.c_str(), 0700) == 0) {
    // Made 0700 whatever the umask took away.
    const int made = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOFOLLOW);
    if (made >= 0) {
      fchmod(made, 0700);
      close(made);
    }
  } else if (errno != EEXIST) {
    return -1;
  }
  return OpenPrivateFolder(folder, O_NOFOLLOW);
}

}  // namespace

DisplaySoundLock::~DisplaySoundLock() {
  if (fd_ >= 0) close(fd_);
}

std::string SoundLockFolder(const char* runtimeDir) {
  std::string folder;
  const int fd = OpenLockFolder(runtimeDir, folder);
  if (fd < 0) return {};
  close(fd);
  return folder;
}

std::string DisplaySoundLockName(const std::string& display) {
  std::string name = display;
  const std::size_t colon = name.rfind(':');
  const std::size_t dot = name.find('.', colon == std::string::npos ? 0 : colon);
  if (colon != std::string::npos && dot != std::string::npos) name.erase(dot);
  for (char& c : name) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (!std::isalnum(u) && c != '.' && c != '-' && c != ':') c = '_';
  }
  return "flarnex-sound-" + name + ".lock";
}

bool DisplaySoundLock::Take() {
  if (fd_ >= 0) return true;
  std::string folderPath;
  const int folder = OpenLockFolder(std::getenv("XDG_RUNTIME_DIR"), folderPath);
  if (folder < 0) return true;
  // On a Wayland compositor of their own the program's processes share its name instead.
  const std::string* wayland = WaylandDisplayInUse();
  const char* display = wayland != nullptr ? wayland->c_str() : std::getenv("DISPLAY");
  // Never through a link, and not blocking on a named pipe someone put there.
  const int fd = openat(folder, DisplaySoundLockName(display ? display : "").c_str(),
                        O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
  close(folder);
  if (fd < 0) return true;
  // A lock file that is not ours is no lock of ours: its holder must not silence us.
  struct stat st {};
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != geteuid()) {
    close(fd);
    return true;
  }
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    close(fd);
    return false;
  }
  fd_ = fd;
  return true;
}
