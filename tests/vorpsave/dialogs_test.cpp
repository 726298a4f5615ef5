// The settings dialog and the About box over the scripted backend, with the program's own
// templates and a profile in a place of the test's own.
#include <gtest/gtest.h>

#include <string>

#include "platform/win/resources.h"
#include "tests/vorpsave/settings_dialog_fixture.h"
#include "vorpsave/dialogs/aboutdlg.h"

namespace {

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
  // The default of 7 is a value the dialog does not store, so a missing key would show up as 7 and
  // cannot pass for a stored 0.
  EXPECT_EQ(app.GetProfileInt("Settings", "Sound", 7), 1u);
  EXPECT_EQ(app.GetProfileInt("Settings", "High Detail", 7), 0u);
  EXPECT_NE(home.SettingsText().find("[Settings]"), std::string::npos) << home.SettingsText();

  // The next run shows what was stored; taking "Sounds" off again stores 0.
  EXPECT_EQ(RunConfig([](ScriptedDialog& d) {
              EXPECT_TRUE(d.Checked(IDC_SOUND));
              EXPECT_FALSE(d.Checked(IDC_HIGHDETAIL));
              d.Click(IDC_SOUND);
              d.Click(IDC_HIGHDETAIL);
              // Enter has to act as OK does: the result is IDOK and both changed boxes are stored.
              d.Press(DialogKey::Enter);
            }),
            IDOK);
  EXPECT_EQ(app.GetProfileInt("Settings", "Sound", 7), 0u);
  EXPECT_EQ(app.GetProfileInt("Settings", "High Detail", 7), 1u);
}

TEST_F(SettingsDialogTest, OnlyAOneTicksABox) {
  // The value is read as a number and compared with 1: "+1" ticks the box, while "2" and "-1" do
  // not although they are not zero.
  const std::pair<const char*, bool> cases[] = {{"1", true}, {"+1", true}, {"0", false}, {"2", false},
                                                {"-1", false}, {"yes", false}};
  for (const auto& [value, ticked] : cases) {
    home.StoreSettings(std::string("[Settings]\nSound=") + value + "\nHigh Detail=" + value + "\n");
    RunConfig([&](ScriptedDialog& d) {
      ASSERT_EQ(d.Checked(IDC_SOUND), ticked) << value;
      ASSERT_EQ(d.Checked(IDC_HIGHDETAIL), ticked) << value;
      // Cancel stores nothing, so the next round starts from the text it writes itself.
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
    // The loop variable is a reference into the array, so its address minus the array's start is
    // the index, 0 to 2; a copy would break this.
    SCOPED_TRACE(testing::Message() << "ending " << &end - endings);
    ASSERT_EQ(RunConfig([&](ScriptedDialog& d) {
                d.Click(IDC_SOUND);
                d.Click(IDC_HIGHDETAIL);
                end(d);
              }),
              IDCANCEL);
    // Not even an empty section may be left behind, so the next ending also starts without
    // settings.
    ASSERT_EQ(home.SettingsText(), "");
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
  // Sound was never stored, so the default comes back: a cancelled dialog does not write the
  // values it showed either.
  EXPECT_EQ(app.GetProfileInt("Settings", "Sound", 7), 7u);
}

TEST_F(SettingsDialogTest, AboutOpensCentredOverTheDialogAndLeavesTheBoxesAlone) {
  // Filled by the first step before it opens the About box, and read by the second; it has to
  // outlive both.
  RECT settings{};
  // The steps are queued in the order the dialogs open. The second has to run during the first
  // one's click on ID_APP_ABOUT: it compares with the rectangle taken before that click and
  // expects nothing stored yet, which the OK after the click changes.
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
    // Twice the centre is halved as an integer, so an odd sum loses its half: edges 400 and 601
    // give 500.
    EXPECT_EQ((r.left + r.right) / 2, (settings.left + settings.right) / 2);
    EXPECT_EQ((r.top + r.bottom) / 2, (settings.top + settings.bottom) / 2);
    // Both icons come from the program's resources.
    int icons = 0;
    for (std::size_t i = 0; i < about.Template().controls.size(); ++i) {
      // The index counts controls of all kinds, because HasIcon takes the position in the template
      // and not the number of the icon.
      if (about.Template().controls[i].kind != DialogControlKind::Icon) continue;
      ++icons;
      ASSERT_TRUE(about.HasIcon(static_cast<int>(i))) << i;
    }
    EXPECT_EQ(icons, 2);
    // The About box has nothing of the settings to change, so nothing is stored when it closes.
    about.Press(DialogKey::Enter);
    EXPECT_EQ(home.SettingsText(), "");
  });
  CConfigDlg dialog;
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(backend.Opened(), 2);
  // OK stores both boxes, the untouched one as well, so this is a written 0 and not the default.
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
    // LoadStringA returns the length it copied and 0 for an unknown id. Checking that first keeps
    // text left in the buffer by the round before from being compared.
    ASSERT_GT(LoadStringA(nullptr, s.id, text, sizeof text), 0) << s.id;
    ASSERT_STREQ(text, s.text);
  }
  std::string error;
  auto about = LoadDialogTemplate(nullptr, MAKEINTRESOURCEA(IDD_ABOUTBOX), error);
  // The template is dereferenced below, so a failed load has to end the test here.
  ASSERT_TRUE(about) << error;
  // Contact lines are fictional, in the forms reserved for that.
  for (const DialogControl& c : about->controls) {
    // The @ counts anywhere in the text, but the two prefixes only at its start, which is what a
    // find result of 0 means.
    if (c.text.find('@') != std::string::npos || c.text.find("www.") == 0 || c.text.find("ftp.") == 0) {
      ASSERT_NE(c.text.find("example.com"), std::string::npos) << c.text;
    }
    if (c.text.find("Telephone") != std::string::npos) {
      ASSERT_NE(c.text.find("555-01"), std::string::npos) << c.text;
    }
  }
}
}  // namespace
