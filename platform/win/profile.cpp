// Profiles in ini files, read whole and replaced whole.
#include "platform/win/profile.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string_view>
#include <vector>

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

// The temporary files of a replacement are named <file>.XXXXXX, the six characters letters and
// digits as mkostemp chooses them.
constexpr char kTemporarySuffix[] = ".XXXXXX";
constexpr std::size_t kTemporaryChars = sizeof kTemporarySuffix - 2;

bool IsTemporaryOf(std::string_view entry, std::string_view file) {
  if (entry.size() != file.size() + 1 + kTemporaryChars || !entry.starts_with(file) || entry[file.size()] != '.')
    return false;
  const std::string_view chars = entry.substr(file.size() + 1);
  return std::all_of(chars.begin(), chars.end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
  });
}

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// A writer holds a lock on its temporary file from making it until it is renamed. One that nobody
// holds was left by a writer that died in between (killed, or the machine went down), and would
// stay for ever: it goes. Only regular files of this user's are touched.
void RemoveStaleTemporaries(const std::string& folder, const std::string& file) {
  DIR* dir = opendir(folder.c_str());
  if (dir == nullptr) return;
  while (const dirent* entry = readdir(dir)) {
    if (!IsTemporaryOf(entry->d_name, file)) continue;
    const std::string path = folder + "/" + entry->d_name;
    const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat held {}, named {};
    if (flock(fd, LOCK_EX | LOCK_NB) == 0 && fstat(fd, &held) == 0 && S_ISREG(held.st_mode) &&
        held.st_uid == geteuid() && lstat(path.c_str(), &named) == 0 && SameFile(held, named))
      unlink(path.c_str());
    close(fd);
  }
  closedir(dir);
}

// A new temporary file beside `path`, locked, or -1.
int MakeTemporary(const std::string& path, std::string& temp) {
  for (int attempt = 0; attempt < 3; ++attempt) {
    temp = path + kTemporarySuffix;
    const int fd = mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) return -1;
    // Another writer may have taken it for stale before the lock was ours; then it is gone.
    struct stat held {}, named {};
    if (flock(fd, LOCK_EX) != 0) return fd;  // no locks here: nobody else can take ours either
    if (fstat(fd, &held) == 0 && stat(temp.c_str(), &named) == 0 && SameFile(held, named)) return fd;
    close(fd);
  }
  return -1;
}

// Writes the new text beside the old file and renames it over it: readers see the old file or
// the new one, never a part.
bool ReplaceFile(const std::string& path, const std::string& text) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos || slash == 0 || !MakeFolders(path.substr(0, slash))) return false;
  RemoveStaleTemporaries(path.substr(0, slash), path.substr(slash + 1));
  std::string temp;
  const int fd = MakeTemporary(path, temp);
  if (fd < 0) return false;
  // The file stays open, and so locked, until it has its name.
  const bool written = WriteAll(fd, text) && fsync(fd) == 0;
  const bool renamed = written && rename(temp.c_str(), path.c_str()) == 0;
  if (!renamed) unlink(temp.c_str());
  close(fd);  // after fsync nothing is left that closing could lose
  if (!renamed) return false;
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

namespace {
struct KeyValue {
  std::string key;
  std::string value;
};

BOOL WriteValues(const std::string& path, const std::string& section, const std::vector<KeyValue>& values) {
  if (path.empty() || !IniDocument::IsValidSection(section)) return FALSE;
  for (const KeyValue& kv : values)
    if (!IniDocument::IsValidKey(kv.key) || !IniDocument::IsValidValue(kv.value)) return FALSE;
  IniDocument doc = Load(path);
  for (const KeyValue& kv : values) doc.Set(section, kv.key, kv.value);
  return ReplaceFile(path, doc.Text()) ? TRUE : FALSE;
}
}  // namespace

BOOL ProfileWriteString(const std::string& path, const std::string& section, const std::string& key,
                        const std::string& value) {
  return WriteValues(path, section, {{key, value}});
}

BOOL ProfileWriteInt(const std::string& path, const std::string& section, const std::string& key, int value) {
  return WriteValues(path, section, {{key, std::to_string(value)}});
}

BOOL ProfileWriteInts(const std::string& path, const std::string& section, std::span<const ProfileInt> values) {
  std::vector<KeyValue> written;
  for (const ProfileInt& entry : values) written.push_back({entry.key ? entry.key : "", std::to_string(entry.value)});
  return WriteValues(path, section, written);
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
