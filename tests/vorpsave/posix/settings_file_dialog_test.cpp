// The settings dialog over the settings file of POSIX systems: one replacement of the file for
// both settings, a file that cannot be replaced, lines edited by hand, a damaged file.
#include <sys/inotify.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/vorpsave/settings_dialog_fixture.h"

namespace {

class SettingsFileDialogTest : public SettingsDialogTest {
 protected:
  std::filesystem::path Ini() const { return home.SettingsFile(); }
  std::string IniText() const { return home.SettingsText(); }
};

// Counts the replacements of the file `name` in `folder` from the object's making until Count:
// renames of its temporary files `name`.XXXXXX. (Renames onto the same name would not do, since
// the kernel folds such events into one.)
class ReplacementCounter {
 public:
  ReplacementCounter(const std::filesystem::path& folder, const std::string& name)
      : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)), prefix_(name + ".") {
    if (fd_ >= 0) inotify_add_watch(fd_, folder.c_str(), IN_MOVED_FROM);
  }
  ~ReplacementCounter() {
    if (fd_ >= 0) close(fd_);
  }
  int Count() {
    int count = 0;
    alignas(inotify_event) char buffer[4096];
    for (ssize_t n; (n = read(fd_, buffer, sizeof buffer)) > 0;) {
      for (char* p = buffer; p < buffer + n;) {
        const auto* event = reinterpret_cast<const inotify_event*>(p);
        if (event->len > 0 && std::string(event->name).starts_with(prefix_)) ++count;
        p += sizeof(inotify_event) + event->len;
      }
    }
    return count;
  }

 private:
  int fd_;
  std::string prefix_;
};

TEST_F(SettingsFileDialogTest, OkStoresBothSettingsInOneReplacementOfTheFile) {
  ASSERT_TRUE(app.WriteProfileInt("Settings", "Sound", 0));  // the folder and a file to replace
  ReplacementCounter replacements(Ini().parent_path(), Ini().filename().string());
  EXPECT_EQ(RunConfig([](ScriptedDialog& d) {
              d.Click(IDC_SOUND);
              d.Click(IDC_HIGHDETAIL);
              d.Click(IDOK);
            }),
            IDOK);
  EXPECT_EQ(replacements.Count(), 1);
  EXPECT_EQ(app.GetProfileInt("Settings", "Sound", 7), 1u);
  EXPECT_EQ(app.GetProfileInt("Settings", "High Detail", 7), 1u);
}

TEST_F(SettingsFileDialogTest, OkThatCannotStoreStillClosesAndSaysSoOnStderr) {
  // A folder where the settings file should be: it cannot be replaced.
  std::filesystem::create_directories(Ini());
  testing::internal::CaptureStderr();
  EXPECT_EQ(RunConfig([](ScriptedDialog& d) {
              d.Click(IDC_SOUND);
              d.Click(IDOK);
            }),
            IDOK);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "flarnex: the settings could not be stored\n");
  EXPECT_EQ(app.GetProfileInt("Settings", "Sound", 7), 7u);
}

TEST_F(SettingsFileDialogTest, OkKeepsEveryLineOfAFileEditedByHandOrStoresNothing) {
  std::filesystem::create_directories(Ini().parent_path());
  std::ofstream(Ini(), std::ios::binary) << "; mine\n[Settings]\nSound=0\nnot a setting\n[Other]\nKeep=1\n";
  EXPECT_EQ(RunConfig([](ScriptedDialog& d) {
              d.Click(IDC_SOUND);
              d.Click(IDOK);
            }),
            IDOK);
  EXPECT_EQ(IniText(), "; mine\n[Settings]\nSound=1\nHigh Detail=0\nnot a setting\n[Other]\nKeep=1\n");

  // A file that is no text is nobody's to replace: OK says so and leaves it.
  const std::string binary("[Settings]\nHigh Detail=1\n\0", 26);
  std::ofstream(Ini(), std::ios::binary | std::ios::trunc) << binary;
  testing::internal::CaptureStderr();
  EXPECT_EQ(RunConfig([](ScriptedDialog& d) { d.Click(IDOK); }), IDOK);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "flarnex: the settings could not be stored\n");
  EXPECT_EQ(IniText(), binary);
}

TEST_F(SettingsFileDialogTest, ADamagedFileShowsAsDefaultsAndACancelledDialogLeavesIt) {
  const std::string damaged = std::string("[Settings]\nSound=1\n\x01\x02garbage", 28);
  std::filesystem::create_directories(Ini().parent_path());
  std::ofstream(Ini(), std::ios::binary | std::ios::trunc) << damaged;
  EXPECT_EQ(RunConfig([](ScriptedDialog& d) {
              EXPECT_FALSE(d.Checked(IDC_SOUND));
              EXPECT_FALSE(d.Checked(IDC_HIGHDETAIL));
              d.Click(IDC_SOUND);
              d.Press(DialogKey::Escape);
            }),
            IDCANCEL);
  EXPECT_EQ(IniText(), damaged);
}

}  // namespace
