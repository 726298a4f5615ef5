// Profiles in ini files, read whole and replaced whole.
#include "platform/win/posix/ini_profile.h"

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
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/win/ini_document.h"

namespace {

// No settings file is ever this large; a bigger one is not ours to read.
constexpr std::size_t kMaxFileSize = 1 << 20;

// A file descriptor, closed with the object.
class Fd {
 public:
  explicit Fd(int fd = -1) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) close(fd_);
  }
  Fd(Fd&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  Fd& operator=(Fd&& other) noexcept {
    std::swap(fd_, other.fd_);
    return *this;
  }
  int get() const { return fd_; }
  explicit operator bool() const { return fd_ >= 0; }

 private:
  int fd_;
};

struct Place {
  std::string folder;
  std::string name;
};

std::optional<Place> Split(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos || slash + 1 == path.size()) return std::nullopt;
  return Place{slash == 0 ? "/" : path.substr(0, slash), path.substr(slash + 1)};
}

enum class FolderState { Missing, Ours, NotOurs };

// The settings folder, opened without following a link in its own name, and only when it is a
// folder of this user's: whoever may write to the folder above it could otherwise put a link
// there, or a folder of their own, and have every settings write land where they choose.
FolderState OpenOwnFolder(const std::string& folder, Fd& fd) {
  fd = Fd(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  if (!fd) return errno == ENOENT ? FolderState::Missing : FolderState::NotOurs;
  struct stat st {};
  if (fstat(fd.get(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != geteuid()) {
    fd = Fd();
    return FolderState::NotOurs;
  }
  return FolderState::Ours;
}

// Makes a missing folder private to the user, as configuration folders are: 0700 whatever the
// umask, since one that the umask made 0500 would refuse every later write.
bool MakeFolder(const std::string& folder) {
  if (mkdir(folder.c_str(), 0700) != 0) return errno == EEXIST;
  const Fd made(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  return made && fchmod(made.get(), 0700) == 0;
}

// Creates every missing folder on the way.
bool MakeFolders(const std::string& folder) {
  for (std::size_t pos = 1; pos <= folder.size(); ++pos) {
    if (pos != folder.size() && folder[pos] != '/') continue;
    if (!MakeFolder(folder.substr(0, pos))) return false;
  }
  return true;
}

// Missing: there is no file, which reads as an empty one. Unusable: a file that cannot be read
// whole, or that is no text; it reads as empty too, but is never replaced, since what it holds is
// not ours to lose.
enum class FileState { Missing, Read, Unusable };

FileState ReadWhole(int folder, const std::string& name, std::string& text) {
  // Not blocking: a named pipe in the file's place must not hold the program up.
  const Fd fd(openat(folder, name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (!fd) return errno == ENOENT ? FileState::Missing : FileState::Unusable;
  struct stat st {};
  if (fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) return FileState::Unusable;
  text.clear();
  char buffer[4096];
  for (;;) {
    const ssize_t n = read(fd.get(), buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 || text.size() + static_cast<std::size_t>(n) > kMaxFileSize) return FileState::Unusable;
    if (n == 0) return FileState::Read;
    text.append(buffer, static_cast<std::size_t>(n));
  }
}

FileState Load(int folder, const std::string& name, IniDocument& doc) {
  std::string text;
  const FileState state = ReadWhole(folder, name, text);
  if (state != FileState::Read) return state;
  std::optional<IniDocument> parsed = IniDocument::Parse(text);
  if (!parsed) return FileState::Unusable;
  doc = std::move(*parsed);
  return FileState::Read;
}

// The profile at `path` for reading; nothing is created or changed.
IniDocument Read(const std::string& path) {
  IniDocument doc;
  const std::optional<Place> place = Split(path);
  Fd folder;
  if (place && OpenOwnFolder(place->folder, folder) == FolderState::Ours) Load(folder.get(), place->name, doc);
  return doc;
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
// digits.
constexpr char kTemporaryChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr std::size_t kTemporaryLength = 6;

bool IsTemporaryOf(std::string_view entry, std::string_view file) {
  if (entry.size() != file.size() + 1 + kTemporaryLength || !entry.starts_with(file) || entry[file.size()] != '.')
    return false;
  const std::string_view chars = entry.substr(file.size() + 1);
  return std::all_of(chars.begin(), chars.end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
  });
}

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// Whether `name` in the folder is, without following a link, the file that `fd` has open.
bool StillNamed(int fd, int folder, const char* name) {
  struct stat held {}, named {};
  return fstat(fd, &held) == 0 && fstatat(folder, name, &named, AT_SYMLINK_NOFOLLOW) == 0 && SameFile(held, named);
}

// A writer holds a lock on its temporary file from making it until it is renamed. One that nobody
// holds was left by a writer that died in between (killed, or the machine went down), and would
// stay for ever: it goes. Only regular files of this user's are touched.
void RemoveStaleTemporaries(int folder, const std::string& file) {
  const int listed = dup(folder);
  if (listed < 0) return;
  DIR* dir = fdopendir(listed);
  if (dir == nullptr) {
    close(listed);
    return;
  }
  rewinddir(dir);
  while (const dirent* entry = readdir(dir)) {
    if (!IsTemporaryOf(entry->d_name, file)) continue;
    const Fd fd(openat(folder, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat held {};
    if (fd && flock(fd.get(), LOCK_EX | LOCK_NB) == 0 && fstat(fd.get(), &held) == 0 && S_ISREG(held.st_mode) &&
        held.st_uid == geteuid() && StillNamed(fd.get(), folder, entry->d_name))
      unlinkat(folder, entry->d_name, 0);
  }
  closedir(dir);
}

// A new temporary file beside `file`, locked; `temp` is its name.
Fd MakeTemporary(int folder, const std::string& file, std::string& temp) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    unsigned char random[kTemporaryLength];
    if (getentropy(random, sizeof random) != 0) return Fd();
    temp = file + ".";
    for (unsigned char r : random) temp += kTemporaryChars[r % (sizeof kTemporaryChars - 1)];
    Fd fd(openat(folder, temp.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (!fd) {
      if (errno == EEXIST) continue;
      return Fd();
    }
    if (flock(fd.get(), LOCK_EX) != 0) return fd;  // no locks here: nobody else can take ours either
    // Another writer may have taken it for stale before the lock was ours; then it is gone.
    if (StillNamed(fd.get(), folder, temp.c_str())) return fd;
  }
  return Fd();
}

// Where a replacement of `name` goes: the file itself, or, when it is a link (the user's own, in
// the user's own folder), the file the link names, so that the link stays and its file gets the
// new text. False for a link to nothing, which names no place for certain.
bool ReplacementPlace(int folder, const Place& place, Fd& into, std::string& file) {
  struct stat st {};
  if (fstatat(folder, place.name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISLNK(st.st_mode)) {
    into = Fd(dup(folder));
    file = place.name;
    return static_cast<bool>(into);
  }
  if (st.st_uid != geteuid()) return false;
  char* resolved = realpath((place.folder + "/" + place.name).c_str(), nullptr);
  if (resolved == nullptr) return false;
  const std::optional<Place> target = Split(resolved);
  std::free(resolved);
  if (!target) return false;
  into = Fd(open(target->folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  file = target->name;
  return static_cast<bool>(into);
}

// Writes the new text beside the old file and renames it over it: readers see the old file or
// the new one, never a part. The new file keeps the old one's permissions; a first one is the
// user's alone.
bool ReplaceFile(int folder, const Place& place, const std::string& text) {
  Fd into;
  std::string file;
  if (!ReplacementPlace(folder, place, into, file)) return false;
  mode_t mode = 0600;
  struct stat old {};
  if (fstatat(into.get(), file.c_str(), &old, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(old.st_mode)) mode = old.st_mode & 0777;
  RemoveStaleTemporaries(into.get(), file);
  std::string temp;
  Fd fd = MakeTemporary(into.get(), file, temp);
  if (!fd) return false;
  // The file stays open, and so locked, until it has its name.
  const bool written = fchmod(fd.get(), mode) == 0 && WriteAll(fd.get(), text) && fsync(fd.get()) == 0;
  const bool renamed = written && renameat(into.get(), temp.c_str(), into.get(), file.c_str()) == 0;
  if (!renamed) unlinkat(into.get(), temp.c_str(), 0);
  fd = Fd();  // after fsync nothing is left that closing could lose
  if (!renamed) return false;
  // The rename itself lives in the folder; make it last too.
  fsync(into.get());
  return true;
}

// HOME, or the user's entry in the password database; only an absolute one counts, since a
// relative one would put the settings wherever the program was started.
std::string HomeFolder() {
  const char* home = std::getenv("HOME");
  if (home && home[0] == '/') return home;
  const passwd* user = getpwuid(getuid());
  return user && user->pw_dir && user->pw_dir[0] == '/' ? user->pw_dir : "";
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
  return Read(path).Get(section, key).value_or(defaultValue);
}

UINT ProfileGetInt(const std::string& path, const std::string& section, const std::string& key,
                   int defaultValue) {
  const std::string text = ProfileGetString(path, section, key, "");
  int value = 0;
  const char* first = text.data();
  const char* last = text.data() + text.size();
  // One '+' may lead, as one '-' may; "+-1" is no number.
  if (text.size() > 1 && text[0] == '+' && text[1] != '-') ++first;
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
  const std::optional<Place> place = Split(path);
  Fd folder;
  if (!place || !MakeFolders(place->folder) || OpenOwnFolder(place->folder, folder) != FolderState::Ours) return FALSE;
  IniDocument doc;
  if (Load(folder.get(), place->name, doc) == FileState::Unusable) return FALSE;
  // A value that is stored already is not written again, its line not even tidied: writing back
  // what is there (as every start of the show does with system.ini) leaves the file alone.
  bool changed = false;
  for (const KeyValue& kv : values) {
    if (doc.Get(section, kv.key) == kv.value) continue;
    doc.Set(section, kv.key, kv.value);
    changed = true;
  }
  if (!changed) return TRUE;
  return ReplaceFile(folder.get(), *place, doc.Text()) ? TRUE : FALSE;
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
