// Profiles in ini files, read whole and replaced whole.
#include "platform/win/profile.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "platform/win/ini_document.h"

namespace {

// No settings file is ever this large; a bigger one is not ours to read.
constexpr std::size_t kMaxFileSize = 1 << 20;

std::string g_systemFolder;

enum class FileState { Missing, Read, Damaged };

FileState ReadWhole(const std::string& path, std::string& text) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno == ENOENT || errno == ENOTDIR ? FileState::Missing : FileState::Damaged;
  text.clear();
  char buffer[4096];
  for (;;) {
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 || text.size() + static_cast<std::size_t>(n) > kMaxFileSize) {
      close(fd);
      return FileState::Damaged;
    }
    if (n == 0) break;
    text.append(buffer, static_cast<std::size_t>(n));
  }
  close(fd);
  return FileState::Read;
}

// The file as a document; a missing or damaged one is an empty document.
IniDocument Load(const std::string& path) {
  std::string text;
  if (ReadWhole(path, text) != FileState::Read) return *IniDocument::Parse("");
  std::optional<IniDocument> doc = IniDocument::Parse(text);
  return doc ? std::move(*doc) : *IniDocument::Parse("");
}

// Creates every missing folder on the way, private to the user as configuration folders are.
bool MakeFolders(const std::string& folder) {
  for (std::size_t pos = 1; pos <= folder.size(); ++pos) {
    if (pos != folder.size() && folder[pos] != '/') continue;
    const std::string part = folder.substr(0, pos);
    if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
  }
  struct stat st {};
  return stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool WriteAll(int fd, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// Writes the new text beside the old file and renames it over it: readers see the old file or
// the new one, never a part.
bool ReplaceFile(const std::string& path, const std::string& text) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos || slash == 0 || !MakeFolders(path.substr(0, slash))) return false;
  std::string temp = path + ".XXXXXX";
  const int fd = mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) return false;
  const bool written = WriteAll(fd, text) && fsync(fd) == 0;
  const bool closed = close(fd) == 0;
  if (!written || !closed || rename(temp.c_str(), path.c_str()) != 0) {
    unlink(temp.c_str());
    return false;
  }
  // The rename itself lives in the folder; make it last too.
  const int folderFd = open(path.substr(0, slash).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folderFd >= 0) {
    fsync(folderFd);
    close(folderFd);
  }
  return true;
}

std::string HomeFolder() {
  const char* home = std::getenv("HOME");
  if (home && *home) return home;
  const passwd* user = getpwuid(getuid());
  return user && user->pw_dir ? user->pw_dir : "";
}

}  // namespace

std::string ProfileFolder(const std::string& registryKey) {
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  std::string base;
  if (xdg && xdg[0] == '/') {
    base = xdg;
  } else {
    const std::string home = HomeFolder();
    if (home.empty()) return "";
    base = home + "/.config";
  }
  while (base.size() > 1 && base.back() == '/') base.pop_back();
  return base + "/" + registryKey;
}

std::string ProfilePath(const std::string& registryKey, const std::string& appName) {
  const std::string folder = ProfileFolder(registryKey);
  return folder.empty() ? "" : folder + "/" + appName + ".ini";
}

std::string ProfileGetString(const std::string& path, const std::string& section, const std::string& key,
                             const std::string& defaultValue) {
  if (path.empty()) return defaultValue;
  return Load(path).Get(section, key).value_or(defaultValue);
}

UINT ProfileGetInt(const std::string& path, const std::string& section, const std::string& key,
                   int defaultValue) {
  const std::string text = ProfileGetString(path, section, key, "");
  int value = 0;
  const char* first = text.data();
  const char* last = text.data() + text.size();
  if (!text.empty() && text.front() == '+') ++first;
  const auto [end, error] = std::from_chars(first, last, value);
  if (text.empty() || error != std::errc() || end != last) value = defaultValue;
  return static_cast<UINT>(value);
}

BOOL ProfileWriteString(const std::string& path, const std::string& section, const std::string& key,
                        const std::string& value) {
  if (path.empty() || !IniDocument::IsValidSection(section) || !IniDocument::IsValidKey(key) ||
      !IniDocument::IsValidValue(value))
    return FALSE;
  IniDocument doc = Load(path);
  doc.Set(section, key, value);
  return ReplaceFile(path, doc.Text()) ? TRUE : FALSE;
}

BOOL ProfileWriteInt(const std::string& path, const std::string& section, const std::string& key, int value) {
  return ProfileWriteString(path, section, key, std::to_string(value));
}

void SetProfileFolder(const std::string& folder) { g_systemFolder = folder; }

namespace {
std::string SystemProfilePath() { return g_systemFolder.empty() ? "" : g_systemFolder + "/system.ini"; }
}  // namespace

BOOL WriteProfileStringA(LPCSTR section, LPCSTR key, LPCSTR value) {
  if (!section || !key || !value) return FALSE;
  return ProfileWriteString(SystemProfilePath(), section, key, value);
}

DWORD GetProfileStringA(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer, DWORD size) {
  if (!buffer || size == 0) return 0;
  const std::string value = section && key ? ProfileGetString(SystemProfilePath(), section, key, defaultValue ? defaultValue : "")
                                           : std::string(defaultValue ? defaultValue : "");
  const std::size_t n = std::min<std::size_t>(value.size(), size - 1);
  std::memcpy(buffer, value.data(), n);
  buffer[n] = '\0';
  return static_cast<DWORD>(n);
}
