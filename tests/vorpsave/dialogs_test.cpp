// The settings dialog and the About box over the scripted backend, with the program's own
// templates and a profile in a folder of the test's own.
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/framework/dialog_scripted.h"
#include "platform/framework/winapp.h"
#include "platform/win/resources.h"
#include "tests/support/config_home.h"
#include "vorpsave/dialogs/aboutdlg.h"
#include "vorpsave/dialogs/configdlg.h"

namespace {
class SettingsDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    app.SetRegistryKey("Flarnex Screen Saver");
    SetDialogBackend(&backend);
  }
  void TearDown() override {
    SetDialogBackend(nullptr);
  }

  std::filesystem::path Ini() const { return home.SettingsFile(); }
  std::string IniText() const { return home.SettingsText(); }
  // Runs the settings dialog with one step in it; returns what DoModal gave.
  int RunConfig(ScriptedDialogs::Step step) {
    backend.Then(std::move(step));
    CConfigDlg dialog;
    return dialog.DoModal();
  }

  TempConfigHome home;
  CWinApp app{"Flarnex"};
  ScriptedDialogs backend;
};

TEST_F(SettingsDialogTest, FirstRunShowsBothBoxesClearAndOkStoresTheChoice) {
  EXPECT_EQ(RunConfig([](ScriptedDialog& d) {
              EXPECT_EQ(d.Caption(), "The Flarnex Screen Saver");
              EXPECT_FALSE(d.Checked(IDC_SOUND));
              EXPECT_FALSE(d.Checked(IDC_HIGHDETAIL));
              EXPECT_EQ(d.FocusId(), IDC_SOUND);
              d.Click(IDC_SOUND);
              d.Click(IDOK);
            }),
            IDOK);
  EXPECT_EQ(app.GetProfileInt("Settings", "Sound", 7), 1u);
  EXPECT_EQ(app.GetProfileInt("Settings", "High Detail", 7), 0u);
  EXPECT_NE(IniText().find("[Settings]"), std::string::npos) << IniText();

  // The next run shows what was stored; taking "Sounds" off again stores 0.
  EXPECT_EQ(RunConfig([](ScriptedDialog& d) {
              EXPECT_TRUE(d.Checked(IDC_SOUND));
              EXPECT_FALSE(d.Checked(IDC_HIGHDETAIL));
              d.Click(IDC_SOUND);
              d.Click(IDC_HIGHDETAIL);
              d.Press(DialogKey::Enter);
            }),
            IDOK);
  EXPECT_EQ(app.GetProfileInt("Settings", "Sound", 7), 0u);
  EXPECT_EQ(app.GetProfileInt("Settings", "High Detail", 7), 1u);
}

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

TEST_F(SettingsDialogTest, OkStoresBothSettingsInOneReplacementOfTheFile) {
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

TEST_F(SettingsDialogTest, OkThatCannotStoreStillClosesAndSaysSoOnStderr) {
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

TEST_F(SettingsDialogTest, OkKeepsEveryLineOfAFileEditedByHandOrStoresNothing) {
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

TEST_F(SettingsDialogTest, OnlyAOneTicksABox) {
  const std::pair<const char*, bool> cases[] = {{"1", true}, {"+1", true}, {"0", false}, {"2", false},
                                                {"-1", false}, {"yes", false}};
  std::filesystem::create_directories(Ini().parent_path());
  for (const auto& [value, ticked] : cases) {
    std::ofstream(Ini(), std::ios::trunc) << "[Settings]\nSound=" << value << "\nHigh Detail=" << value << "\n";
    RunConfig([&](ScriptedDialog& d) {
      ASSERT_EQ(d.Checked(IDC_SOUND), ticked) << value;
      ASSERT_EQ(d.Checked(IDC_HIGHDETAIL), ticked) << value;
      d.Click(IDCANCEL);
    });
  }
}

TEST_F(SettingsDialogTest, CancelEscapeAndTheCloseButtonStoreNothing) {
  const ScriptedDialogs::Step endings[] = {
      [](ScriptedDialog& d) { d.Click(IDCANCEL); },
      [](ScriptedDialog& d) { d.Press(DialogKey::Escape); },
      [](ScriptedDialog& d) { d.Close(); },
  };
  for (const auto& end : endings) {
    SCOPED_TRACE(testing::Message() << "ending " << &end - endings);
    ASSERT_EQ(RunConfig([&](ScriptedDialog& d) {
                d.Click(IDC_SOUND);
                d.Click(IDC_HIGHDETAIL);
                end(d);
              }),
              IDCANCEL);
    ASSERT_FALSE(std::filesystem::exists(Ini()));
  }

  // Stored settings survive a cancelled change.
  ASSERT_TRUE(app.WriteProfileInt("Settings", "High Detail", 1));
  EXPECT_EQ(RunConfig([](ScriptedDialog& d) {
              EXPECT_TRUE(d.Checked(IDC_HIGHDETAIL));
              d.Click(IDC_HIGHDETAIL);
              d.Click(IDC_SOUND);
              d.Click(IDCANCEL);
            }),
            IDCANCEL);
  EXPECT_EQ(app.GetProfileInt("Settings", "High Detail", 0), 1u);
  EXPECT_EQ(app.GetProfileInt("Settings", "Sound", 7), 7u);

  // A damaged file shows as defaults and is left as it is by a cancelled dialog.
  const std::string damaged = std::string("[Settings]\nSound=1\n\x01\x02garbage", 28);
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

TEST_F(SettingsDialogTest, AboutOpensCentredOverTheDialogAndLeavesTheBoxesAlone) {
  RECT settings{};
  backend.Then([&](ScriptedDialog& d) {
    d.MoveTo({400, 300});
    settings = d.Rect();
    d.Click(IDC_HIGHDETAIL);
    d.Click(ID_APP_ABOUT);
    EXPECT_TRUE(d.Checked(IDC_HIGHDETAIL));
    EXPECT_FALSE(d.Checked(IDC_SOUND));
    d.Click(IDOK);
  });
  backend.Then([&](ScriptedDialog& about) {
    EXPECT_EQ(about.Caption(), "About The Flarnex Screen Saver");
    const RECT r = about.Rect();
    EXPECT_EQ((r.left + r.right) / 2, (settings.left + settings.right) / 2);
    EXPECT_EQ((r.top + r.bottom) / 2, (settings.top + settings.bottom) / 2);
    // Both icons come from the program's resources.
    int icons = 0;
    for (std::size_t i = 0; i < about.Template().controls.size(); ++i) {
      if (about.Template().controls[i].kind != DialogControlKind::Icon) continue;
      ++icons;
      ASSERT_TRUE(about.HasIcon(static_cast<int>(i))) << i;
    }
    EXPECT_EQ(icons, 2);
    // The About box has nothing of the settings to change, so nothing is stored when it closes.
    about.Press(DialogKey::Enter);
    EXPECT_FALSE(std::filesystem::exists(Ini()));
  });
  CConfigDlg dialog;
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(backend.Opened(), 2);
  EXPECT_EQ(app.GetProfileInt("Settings", "Sound", 7), 0u);
  EXPECT_EQ(app.GetProfileInt("Settings", "High Detail", 7), 1u);
}

TEST(ProgramResources, HoldTheStringTableAndTheAboutBoxesContactLines) {
  char text[128];
  const struct {
    UINT id;
    const char* text;
  } strings[] = {
      {1, "Flarnex Screen Saver"},
      {101, "&About Saver..."},
      {102, "This is a screen saver and can not be run as a standalone executable."},
      {57344, "Flarnex"},
      {59136, "EXT"},
      {59141, "REC"},
  };
  for (const auto& s : strings) {
    ASSERT_GT(LoadStringA(nullptr, s.id, text, sizeof text), 0) << s.id;
    ASSERT_STREQ(text, s.text);
  }
  std::string error;
  auto about = LoadDialogTemplate(nullptr, MAKEINTRESOURCEA(IDD_ABOUTBOX), error);
  ASSERT_TRUE(about) << error;
  // Contact lines are fictional, in the forms reserved for that.
  for (const DialogControl& c : about->controls) {
    if (c.text.find('@') != std::string::npos || c.text.find("www.") == 0 || c.text.find("ftp.") == 0) {
      ASSERT_NE(c.text.find("example.com"), std::string::npos) << c.text;
    }
    if (c.text.find("Telephone") != std::string::npos) {
      ASSERT_NE(c.text.find("555-01"), std::string::npos) << c.text;
    }
  }
}
}  // namespace
