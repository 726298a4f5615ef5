/*
 * Runs the ini-file store and the system profile calls against real files in a temporary folder.
 * Put lays down exact bytes, the profile functions read or change them, and Contents compares the
 * whole file afterwards, so that a stray change anywhere in it shows. Other tests look at the
 * folder, the inode or the permissions to learn how a write was done. The fixture redirects
 * XDG_CONFIG_HOME, and the environment, the umask and the system profile key belong to the whole
 * process, so these tests must not run side by side in threads.
 */
#include "platform/win/posix/ini_profile.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// Gives each test a fresh root_. The folder that holds path_ is not made here, because some tests
// check who makes it and when.
class Profile : public ::testing::Test {
 protected:
  // The configuration folder is root_/config, so the system profile of the key "Flarnex Screen
  // Saver" lies beside path_.
  Profile() {
    // mkdtemp writes the chosen name over the X's, so this has to be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/flarnex-profile-XXXXXX";
    root_ = mkdtemp(pattern);
    path_ = root_ + "/config/Flarnex Screen Saver/Flarnex.ini";
    // Copied at once, because the pointer from getenv may no longer hold after the setenv below.
    if (const char* old = std::getenv("XDG_CONFIG_HOME")) savedConfig_ = old;
    setenv("XDG_CONFIG_HOME", (root_ + "/config").c_str(), 1);
  }
  ~Profile() override {
    SetSystemProfileKey("");
    if (savedConfig_) {
      setenv("XDG_CONFIG_HOME", savedConfig_->c_str(), 1);
    } else {
      unsetenv("XDG_CONFIG_HOME");
    }
    // Removes links themselves and not what they point at.
    fs::remove_all(root_);
  }

  // Replaces the whole file with exactly these bytes; binary mode keeps line endings as given. The
  // temporary stream closes at the end of its statement, so the text is in the file on return.
  void Put(const std::string& text) {
    fs::create_directories(fs::path(path_).parent_path());
    std::ofstream(path_, std::ios::binary) << text;
  }
  // Gives the raw bytes, or an empty string when the file cannot be opened.
  std::string Contents() const {
    std::ifstream in(path_, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // The order is whatever the file system gives, so a caller that expects several names has to
  // sort them. Throws when the folder is missing.
  std::vector<std::string> FolderEntries() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(fs::path(path_).parent_path()))
      names.push_back(e.path().filename().string());
    return names;
  }

  // Uses lstat, so a link is described itself and not its target. On failure every field stays
  // zero.
  struct stat Stat(const std::string& path) const {
    struct stat st {};
    lstat(path.c_str(), &st);
    return st;
  }

  std::string root_;
  std::string path_;
  // Empty when the variable was not set before the test, so that the destructor can unset it again
  // instead of leaving it set to nothing.
  std::optional<std::string> savedConfig_;
};

// Sets the umask while it lives.
class Umask {
 public:
  // umask returns the mask it replaces, which the destructor puts back even when an ASSERT leaves
  // the test early.
  explicit Umask(mode_t mask) : old_(umask(mask)) {}
  ~Umask() { umask(old_); }

 private:
  mode_t old_;
};

TEST_F(Profile, FolderFollowsTheUsersConfigurationFolder) {
  const char* savedXdg = std::getenv("XDG_CONFIG_HOME");
  const std::string keepXdg = savedXdg ? savedXdg : "";
  const char* savedHome = std::getenv("HOME");
  const std::string keepHome = savedHome ? savedHome : "";
  setenv("HOME", "/home/someone", 1);
  // The slash at the end must not be doubled when the key is joined on.
  setenv("XDG_CONFIG_HOME", "/elsewhere/conf/", 1);
  EXPECT_EQ(ProfileFolder("Flarnex Screen Saver"), "/elsewhere/conf/Flarnex Screen Saver");
  setenv("XDG_CONFIG_HOME", "relative/conf", 1);  // only an absolute one counts
  EXPECT_EQ(ProfileFolder("Key"), "/home/someone/.config/Key");
  unsetenv("XDG_CONFIG_HOME");
  EXPECT_EQ(ProfilePath("Key", "App"), "/home/someone/.config/Key/App.ini");
  setenv("HOME", "relative/home", 1);  // the password database's, which is absolute
  EXPECT_TRUE(ProfileFolder("Key").empty() || ProfileFolder("Key").starts_with('/')) << ProfileFolder("Key");
  EXPECT_EQ(ProfileFolder("Key").find("relative"), std::string::npos);
  if (savedXdg) setenv("XDG_CONFIG_HOME", keepXdg.c_str(), 1);
  if (savedHome) setenv("HOME", keepHome.c_str(), 1);
}

TEST_F(Profile, MissingFileReadsDefaultsAndTheFirstWriteMakesTheFolders) {
  EXPECT_EQ(ProfileGetInt(path_, "Settings", "Sound", 0), 0u);
  EXPECT_EQ(ProfileGetString(path_, "Settings", "Name", "none"), "none");
  // Reading must leave no trace; only a write makes folders.
  EXPECT_FALSE(fs::exists(fs::path(path_).parent_path()));
  ASSERT_TRUE(ProfileWriteInt(path_, "Settings", "Sound", 1));
  ASSERT_TRUE(ProfileWriteInt(path_, "Settings", "High Detail", 0));
  EXPECT_EQ(Contents(), "[Settings]\nSound=1\nHigh Detail=0\n");
  // Section and key names match whatever their case.
  EXPECT_EQ(ProfileGetInt(path_, "settings", "SOUND", 0), 1u);
  // Replaced whole by rename: no temporary file stays behind.
  EXPECT_EQ(FolderEntries(), (std::vector<std::string>{"Flarnex.ini"}));
}

TEST_F(Profile, WritingKeepsEverythingElseInTheFile) {
  // The changed line loses the blanks around its '=', and each line keeps its own ending. The new
  // key goes after Extra=1, ahead of the blank line that closes the section. A new section goes to
  // the end after a blank line.
  Put("; written by hand\n[Other]\nKeep=yes\n\n[Settings]\r\nSound = 0\nExtra=1\n\n[Last]\nA=b\n");
  ASSERT_TRUE(ProfileWriteInt(path_, "Settings", "Sound", 1));
  ASSERT_TRUE(ProfileWriteInt(path_, "Settings", "High Detail", 1));
  ASSERT_TRUE(ProfileWriteString(path_, "New", "Key", "value with spaces"));
  EXPECT_EQ(Contents(),
            "; written by hand\n[Other]\nKeep=yes\n\n[Settings]\r\nSound=1\nExtra=1\nHigh Detail=1\n\n[Last]\nA=b\n"
            "\n[New]\nKey=value with spaces\n");
  EXPECT_EQ(ProfileGetString(path_, "Other", "Keep", ""), "yes");
}

TEST_F(Profile, RewritesKeepEveryOtherByteAndReadTheSame) {
  const std::string bom = "\xEF\xBB\xBF";
  struct Case {
    const char* name;
    std::string text;
    std::string written;  // after High Detail=1, however often it is written
  };
  // A last line without an ending gets one before anything is put after it. The line added among
  // CR CR LF lines ends in a plain LF, while the section added to the CR LF file uses CR LF.
  const Case cases[] = {
      {"two byte-order marks", bom + bom + "[Settings]\nSound=1\n", bom + bom + "[Settings]\nSound=1\nHigh Detail=1\n"},
      {"CR CR LF endings", "[Settings]\r\r\nSound=1\r\r\n; note\r\r\n",
       "[Settings]\r\r\nSound=1\r\r\nHigh Detail=1\n; note\r\r\n"},
      {"CR LF endings", "[Settings]\r\nSound=1\r\nHigh Detail=0\r\n", "[Settings]\r\nSound=1\r\nHigh Detail=1\r\n"},
      {"no ending on the last line", "[Settings]\nSound=1", "[Settings]\nSound=1\nHigh Detail=1\n"},
      {"a CR alone at the very end", "[Settings]\nSound=1\r", "[Settings]\nSound=1\r\nHigh Detail=1\n"},
      {"the section elsewhere", "[Other]\r\nSound=0", "[Other]\r\nSound=0\r\n\r\n[Settings]\r\nHigh Detail=1\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Put(c.text);
    // Read before the first write, so that the loop can tell whether a rewrite changed how the
    // other key reads.
    const UINT sound = ProfileGetInt(path_, "Settings", "Sound", 7);
    // Repeated because a second copy of the key, or an ending that grows with each write, would
    // not show after the first.
    for (int i = 0; i < 3; ++i) {
      ASSERT_TRUE(ProfileWriteInt(path_, "Settings", "High Detail", 1));
      ASSERT_EQ(Contents(), c.written) << "after write " << i + 1;
      ASSERT_EQ(ProfileGetInt(path_, "Settings", "High Detail", 0), 1u);
      ASSERT_EQ(ProfileGetInt(path_, "Settings", "Sound", 7), sound);
    }
  }
  Put("[Settings]\r\r\nSound=1\r\r\n");
  EXPECT_EQ(ProfileGetInt(path_, "Settings", "Sound", 0), 1u);  // every CR before the LF ends the line
}

TEST_F(Profile, SeveralKeysGoIntoTheFileTogetherOrNotAtAll) {
  Put("[Settings]\nSound=0\n");
  // Listed in the opposite order to the result: Sound is changed where it stands, and High Detail
  // is added after it.
  const ProfileInt both[] = {{"High Detail", 1}, {"Sound", 1}};
  ASSERT_TRUE(ProfileWriteInts(path_, "Settings", both));
  EXPECT_EQ(Contents(), "[Settings]\nSound=1\nHigh Detail=1\n");
  // The good entry comes first, so storing entries one by one would leave High Detail=0 behind.
  const ProfileInt oneBad[] = {{"High Detail", 0}, {"So=und", 0}};
  EXPECT_FALSE(ProfileWriteInts(path_, "Settings", oneBad));
  EXPECT_EQ(Contents(), "[Settings]\nSound=1\nHigh Detail=1\n");
}

TEST_F(Profile, TemporaryFilesThatNoWriterHoldsAreRemovedByTheNextWrite) {
  Put("[Settings]\nSound=1\n");
  const std::string folder = fs::path(path_).parent_path().string();
  // Leftovers are known by the file's own name, a dot and six letters or digits. Ab3xQ9 and 000000
  // fit and go; bak is too short, Ab3xQ9Z too long, and Other.ini is another file.
  for (const char* name : {"Flarnex.ini.Ab3xQ9", "Flarnex.ini.000000", "Flarnex.ini.bak", "Flarnex.ini.Ab3xQ9Z",
                           "Other.ini.Ab3xQ9", "Flarnex.ini.held01"})
    std::ofstream(folder + "/" + name) << "left behind";
  // The ending has six letters and so fits the pattern, but a folder is no temporary file and must
  // stay.
  fs::create_directory(folder + "/Flarnex.ini.folder");
  // A writer that is still at work holds its file locked.
  const int held = open((folder + "/Flarnex.ini.held01").c_str(), O_RDONLY);
  ASSERT_GE(held, 0);
  // A flock lock belongs to the open file and not to the process, so the writer meets it even
  // though it runs in this same process.
  ASSERT_EQ(flock(held, LOCK_EX), 0);

  ASSERT_TRUE(ProfileWriteInt(path_, "Settings", "High Detail", 1));
  // Closing drops the lock, so it has to wait until the write is done.
  close(held);
  std::vector<std::string> names = FolderEntries();
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"Flarnex.ini", "Flarnex.ini.Ab3xQ9Z", "Flarnex.ini.bak",
                                             "Flarnex.ini.folder", "Flarnex.ini.held01", "Other.ini.Ab3xQ9"}));
  EXPECT_EQ(ProfileGetInt(path_, "Settings", "Sound", 0), 1u);
}

TEST_F(Profile, NumbersAreWholeDecimalsOrTheDefault) {
  Put("[S]\na=12\nb=-3\nc=abc\nd=5x\ne=\nf= 7 \ng=+4\nh=99999999999\ni=+-4\nj=+\n");
  // The 9s are the default, given for anything but a whole number in range. Blanks around a number
  // and a single sign are accepted, and -3 comes back as 4294967293 once it is unsigned.
  const std::pair<const char*, UINT> cases[] = {{"a", 12u}, {"b", static_cast<UINT>(-3)}, {"c", 9u}, {"d", 9u},
                                                {"e", 9u},  {"f", 7u},                     {"g", 4u}, {"h", 9u},
                                                {"i", 9u},  {"j", 9u}};
  for (const auto& [key, expected] : cases) ASSERT_EQ(ProfileGetInt(path_, "S", key, 9), expected) << key;
}

TEST_F(Profile, LinesThatAreNoSettingsAreKeptAsTheyStandAndTheRestIsRead) {
  struct Case {
    const char* name;
    std::string text;
    std::string written;  // after Sound=0 and High Detail=1 in one write
  };
  // A new key goes after the last setting of its section, so ahead of the line without '='. The
  // broken header opens no section: Keep=1 still counts as part of [Settings], and the new key
  // follows it.
  const Case cases[] = {
      {"a line without '='", "[Settings]\nSound=1\nthis is not a setting\n[Other]\nKeep=1\n",
       "[Settings]\nSound=0\nHigh Detail=1\nthis is not a setting\n[Other]\nKeep=1\n"},
      {"a broken section header", "[Settings]\nSound=1\n[Other\nKeep=1\n",
       "[Settings]\nSound=0\n[Other\nKeep=1\nHigh Detail=1\n"},
      {"an empty header", "[]\n[Settings]\nSound=1\n", "[]\n[Settings]\nSound=0\nHigh Detail=1\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Put(c.text);
    ASSERT_EQ(ProfileGetInt(path_, "Settings", "Sound", 0), 1u);
    ASSERT_EQ(Contents(), c.text);  // reading changes nothing
    const ProfileInt both[] = {{"Sound", 0}, {"High Detail", 1}};
    ASSERT_TRUE(ProfileWriteInts(path_, "Settings", both));
    ASSERT_EQ(Contents(), c.written);
  }
}

TEST_F(Profile, AFileThatCannotBeReadWholeReadsAsDefaultsAndIsNeverReplaced) {
  struct Case {
    const char* name;
    std::string text;
    mode_t mode;
  };
  // The text with the NUL is given a length, since a string built from the literal alone would
  // stop at the NUL.
  const Case cases[] = {
      {"a NUL byte", std::string("[Settings]\nSound=1\n\0[Other]\n", 27), 0644},
      {"other control bytes", "[Settings]\nSound=1\n\x01\x02", 0644},
      {"over 1 MiB", "[Settings]\nSound=1\n; " + std::string(1 << 20, 'x') + "\n", 0644},
      {"no permission to read it", "[Settings]\nSound=1\nHigh Detail=1\n", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.mode == 0 && geteuid() == 0) continue;  // root reads it all the same
    Put(c.text);
    ASSERT_EQ(chmod(path_.c_str(), c.mode), 0);
    // The text does hold Sound=1, so a reader that kept the part before the bad bytes would give 1
    // here.
    ASSERT_EQ(ProfileGetInt(path_, "Settings", "Sound", 0), 0u);
    const ProfileInt both[] = {{"Sound", 0}, {"High Detail", 0}};
    ASSERT_FALSE(ProfileWriteInts(path_, "Settings", both));
    // Makes the file readable again for Contents.
    chmod(path_.c_str(), 0644);
    ASSERT_EQ(Contents(), c.text);
    // A refused write must not leave its temporary file behind either.
    ASSERT_EQ(FolderEntries(), (std::vector<std::string>{"Flarnex.ini"}));
  }
  // Something that is no regular file in its place, a named pipe too, which reading must not wait on.
  fs::remove(path_);
  ASSERT_EQ(mkfifo(path_.c_str(), 0600), 0);
  EXPECT_EQ(ProfileGetInt(path_, "Settings", "Sound", 5), 5u);
  EXPECT_FALSE(ProfileWriteInt(path_, "Settings", "Sound", 1));
  // A write that renamed a new file into place would have removed the pipe.
  EXPECT_TRUE(fs::is_fifo(path_));
}

TEST_F(Profile, AnUnreadableFileReadsAsDefaults) {
  fs::create_directories(path_);  // something that cannot be read as a file stands in its place
  EXPECT_EQ(ProfileGetInt(path_, "Settings", "Sound", 5), 5u);
  EXPECT_FALSE(ProfileWriteInt(path_, "Settings", "Sound", 1));  // and it cannot be replaced
  EXPECT_TRUE(fs::is_directory(path_));
}

TEST_F(Profile, WhatTheFormatCannotHoldIsRefusedAndChangesNothing) {
  Put("[Settings]\nSound=1\n");
  // Each value or name here would read back as something else: a line break starts a new line, '='
  // ends a key, ']' ends a header, and blanks around a value are trimmed.
  EXPECT_FALSE(ProfileWriteString(path_, "Settings", "Sound", "1\n[Evil]\nx=1"));
  EXPECT_FALSE(ProfileWriteString(path_, "Settings", "a=b", "1"));
  EXPECT_FALSE(ProfileWriteString(path_, "Set]tings", "Sound", "1"));
  EXPECT_FALSE(ProfileWriteString(path_, "Settings", "", "1"));
  EXPECT_FALSE(ProfileWriteString(path_, "Settings", "Sound", " padded "));
  EXPECT_FALSE(ProfileWriteString("", "Settings", "Sound", "1"));
  EXPECT_EQ(Contents(), "[Settings]\nSound=1\n");
}

TEST_F(Profile, AFolderThatCannotBeMadeFailsTheWrite) {
  fs::create_directories(root_ + "/config");
  std::ofstream(root_ + "/config/Flarnex Screen Saver") << "a file where the folder should be";
  EXPECT_FALSE(ProfileWriteInt(path_, "Settings", "Sound", 1));
}

TEST_F(Profile, FoldersAreMadePrivateWhateverTheUmask) {
  // This mask takes away the owner's write permission too: a folder asked for with 0700 would come
  // out as 0500 and a file asked for with 0600 as 0400. The second write would then fail for an
  // ordinary user.
  const Umask mask(0277);
  ASSERT_TRUE(ProfileWriteInt(path_, "Settings", "Sound", 1));
  ASSERT_TRUE(ProfileWriteInt(path_, "Settings", "Sound", 0));  // the folder still takes writes
  EXPECT_EQ(Stat(root_ + "/config").st_mode & 07777, 0700u);
  EXPECT_EQ(Stat(fs::path(path_).parent_path()).st_mode & 07777, 0700u);
  EXPECT_EQ(Stat(path_).st_mode & 07777, 0600u);
  EXPECT_EQ(Contents(), "[Settings]\nSound=0\n");
}

TEST_F(Profile, OnlyARealFolderOfTheUsersOwnHoldsSettings) {
  // Someone who may write to the configuration folder puts a link where ours goes.
  const std::string victim = root_ + "/victim";
  fs::create_directories(victim);
  // Holds Sound=1, so that reading 0 below proves the link was not followed.
  std::ofstream(victim + "/Flarnex.ini") << "[Settings]\nSound=1\n";
  fs::create_directories(root_ + "/config");
  fs::create_directory_symlink(victim, fs::path(path_).parent_path());
  EXPECT_EQ(ProfileGetInt(path_, "Settings", "Sound", 0), 0u);
  EXPECT_FALSE(ProfileWriteInt(path_, "Settings", "Sound", 0));
  SetSystemProfileKey("Flarnex Screen Saver");
  // The system profile lies in the same folder and has to refuse it as well.
  EXPECT_FALSE(WriteProfileStringA("WinG", "ProfileMessage", ""));
  EXPECT_EQ(fs::directory_iterator(victim)->path().filename(), "Flarnex.ini");
  // One entry means that neither a system.ini nor a temporary file was made behind the link.
  EXPECT_EQ(std::distance(fs::directory_iterator(victim), fs::directory_iterator()), 1);

  // A real folder, but another user's (only root can make one for the test).
  if (geteuid() != 0) return;
  // Removes only the link; the folder it points to stays.
  fs::remove(fs::path(path_).parent_path());
  Put("[Settings]\nSound=1\n");
  // Only the folder changes hands and not the file in it, so the refusals below come from the
  // folder's owner.
  ASSERT_EQ(chown(fs::path(path_).parent_path().c_str(), 65534, 65534), 0);
  EXPECT_EQ(ProfileGetInt(path_, "Settings", "Sound", 0), 0u);
  EXPECT_FALSE(ProfileWriteInt(path_, "Settings", "Sound", 0));
  EXPECT_EQ(Contents(), "[Settings]\nSound=1\n");
}

TEST_F(Profile, ALinkedFileIsStoredThroughItsLink) {
  const std::string kept = root_ + "/dotfiles/flarnex.ini";
  fs::create_directories(root_ + "/dotfiles");
  std::ofstream(kept) << "; mine\n[Settings]\nSound=0\n";
  fs::create_directories(fs::path(path_).parent_path());
  // A relative target counts from the folder that holds the link, so two steps up is root_.
  fs::create_symlink("../../dotfiles/flarnex.ini", path_);
  ASSERT_TRUE(ProfileWriteInt(path_, "Settings", "Sound", 1));
  // Renaming onto the link's own path would have put a plain file in its place.
  EXPECT_TRUE(fs::is_symlink(path_));
  EXPECT_EQ(Contents(), "; mine\n[Settings]\nSound=1\n");
  EXPECT_EQ(std::distance(fs::directory_iterator(root_ + "/dotfiles"), fs::directory_iterator()), 1);
  // A link to nothing names no place for certain: nothing is stored.
  fs::remove(kept);
  EXPECT_FALSE(ProfileWriteInt(path_, "Settings", "Sound", 0));
  EXPECT_FALSE(fs::exists(kept));
}

TEST_F(Profile, AReplacedFileKeepsItsPermissions) {
  // 0400 has to come last: Put opens the existing file for writing, which an ordinary user could
  // not do after that mode was set.
  for (const mode_t mode : {0644u, 0640u, 0400u}) {
    SCOPED_TRACE(mode);
    Put("[Settings]\nSound=0\n");
    ASSERT_EQ(chmod(path_.c_str(), mode), 0);
    // A read-only file can still be replaced, because a rename needs write permission on the
    // folder and not on the file. Storing the mode as the value, 420, 416 and 256, makes every
    // pass a real change.
    ASSERT_TRUE(ProfileWriteInt(path_, "Settings", "Sound", mode));
    ASSERT_EQ(Stat(path_).st_mode & 07777, mode);
    ASSERT_EQ(ProfileGetInt(path_, "Settings", "Sound", 0), mode);
  }
}

TEST_F(Profile, AValueStoredAlreadyIsNotWrittenAgain) {
  Put("[Settings]\nSound = 1\nHigh Detail=0\n");
  // A replaced file is a new one with its own inode, so an unchanged number shows that nothing was
  // written.
  const ino_t before = Stat(path_).st_ino;
  const ProfileInt same[] = {{"Sound", 1}, {"High Detail", 0}};
  ASSERT_TRUE(ProfileWriteInts(path_, "Settings", same));
  EXPECT_EQ(Stat(path_).st_ino, before);
  EXPECT_EQ(Contents(), "[Settings]\nSound = 1\nHigh Detail=0\n");
  const ProfileInt changed[] = {{"Sound", 1}, {"High Detail", 1}};
  ASSERT_TRUE(ProfileWriteInts(path_, "Settings", changed));
  // Sound keeps its blanks even though the file was rewritten, because its value did not change.
  EXPECT_EQ(Contents(), "[Settings]\nSound = 1\nHigh Detail=1\n");
}

TEST_F(Profile, SystemProfileGoesToSystemIniInTheApplicationsFolder) {
  EXPECT_FALSE(WriteProfileStringA("WinG", "ProfileMessage", "hello"));  // no key named yet
  const std::string folder = fs::path(path_).parent_path().string();
  SetSystemProfileKey("Flarnex Screen Saver");
  ASSERT_TRUE(WriteProfileStringA("WinG", "ProfileMessage", "hello"));
  ASSERT_TRUE(WriteProfileStringA("WinG", "ProfileMessage", ""));
  char buffer[16];
  EXPECT_EQ(GetProfileStringA("WinG", "ProfileMessage", "absent", buffer, sizeof buffer), 0u);
  EXPECT_STREQ(buffer, "");  // present and empty, not missing
  // A buffer of 4 has room for three characters and the closing NUL, so the default is cut to
  // "abs" and the result is 3.
  EXPECT_EQ(GetProfileStringA("WinG", "Other", "absent", buffer, 4), 3u);
  EXPECT_STREQ(buffer, "abs");
  std::ifstream in(folder + "/system.ini");
  std::stringstream s;
  s << in.rdbuf();
  EXPECT_EQ(s.str(), "[WinG]\nProfileMessage=\n");

  // Every start of the show writes the same message: the file stays as it is, and one that is no
  // text is not replaced.
  const ino_t before = Stat(folder + "/system.ini").st_ino;
  ASSERT_TRUE(WriteProfileStringA("WinG", "ProfileMessage", ""));
  EXPECT_EQ(Stat(folder + "/system.ini").st_ino, before);
  // The length of 24 counts the NUL after the 23 characters of text.
  const std::string binary("[WinG]\nProfileMessage=\n\0", 24);
  std::ofstream(folder + "/system.ini", std::ios::binary) << binary;
  // The new value differs from the stored one, so this cannot succeed merely because there is
  // nothing to change.
  EXPECT_FALSE(WriteProfileStringA("WinG", "ProfileMessage", "x"));
  std::ifstream again(folder + "/system.ini", std::ios::binary);
  std::stringstream t;
  t << again.rdbuf();
  EXPECT_EQ(t.str(), binary);
}

}  // namespace
