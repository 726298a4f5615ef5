// The settings dialog and the About box as the system's own dialogs, made from the program's
// templates by the dialog manager, looked at and used through the system as a user would.
#include "platform/framework/windows/windows_dialogs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "platform/framework/dialog.h"
#include "platform/win/resources.h"
#include "tests/platform/framework/windows/screen_user.h"

namespace {
using screen_user::Key;
using screen_user::User;

constexpr int kSound = 1010;
constexpr int kHighDetail = 1009;
constexpr const char* kSettingsCaption = "The Flarnex Screen Saver";
constexpr const char* kAboutCaption = "About The Flarnex Screen Saver";

screen_user::Rect Plain(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }

// The About box as the program has it: centred over what it opens over. It notes where the
// dialog manager believes it is, to hold against the system's window.
class CAboutBox : public CDialog {
 public:
  CAboutBox() : CDialog(100) {}
  RECT placed{};

 protected:
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    CenterWindow();
    placed = GetDialogRect();
    return TRUE;
  }
};

// The settings dialog's shape over the settings it would store: what each check box held on
// OK, and every command the dialog manager gave.
class CSettingsForm : public CDialog {
 public:
  CSettingsForm() : CDialog(102) {}
  std::vector<int> commands;
  int saves = 0;
  bool sound = false, highDetail = false;
  CAboutBox about;

 protected:
  void DoDataExchange(CDataExchange* pDX) override {
    if (!pDX->m_bSaveAndValidate) return;
    ++saves;
    sound = IsDlgButtonChecked(kSound) == BST_CHECKED;
    highDetail = IsDlgButtonChecked(kHighDetail) == BST_CHECKED;
  }
  void OnSound() { commands.push_back(kSound); }
  void OnHighDetail() { commands.push_back(kHighDetail); }
  void OnAbout() {
    commands.push_back(ID_APP_ABOUT);
    about.DoModal();
  }

  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CSettingsForm, CDialog)
  ON_BN_CLICKED(kSound, OnSound)
  ON_BN_CLICKED(kHighDetail, OnHighDetail)
  ON_BN_CLICKED(ID_APP_ABOUT, OnAbout)
END_MESSAGE_MAP()

class WindowsDialogsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The program's own templates and icons, from its resources.
    InstallWindowsDialogBackend();
    std::string error;
    for (WORD id : {100, 102}) {
      auto loaded = LoadDialogTemplate(nullptr, MAKEINTRESOURCEA(id), error);
      ASSERT_TRUE(loaded) << id << ": " << error;
      (id == 100 ? about : settings) = *loaded;
    }
    base = GetDialogBackend()->BaseUnits();
    ASSERT_GT(base.cx, 0);
    ASSERT_GT(base.cy, 0);
  }
  void TearDown() override {
    SetWindowsDialogOwner(0);
    SetDialogBackend(nullptr);
  }

  // Every control of the template is a window of the system's class for it, with its text, at
  // the pixels the dialog manager gives its place.
  void ExpectControls(User& user, std::uintptr_t dialog, const DialogTemplate& shape) {
    const std::vector<screen_user::Control> seen = user.Controls(dialog);
    ASSERT_EQ(seen.size(), shape.controls.size());
    for (std::size_t i = 0; i < seen.size(); ++i) {
      const DialogControl& control = shape.controls[i];
      SCOPED_TRACE("control " + std::to_string(i) + " \"" + control.text + "\"");
      const bool button = control.kind == DialogControlKind::CheckBox || control.IsButton();
      EXPECT_EQ(seen[i].windowClass, button ? "BUTTON" : "STATIC");
      EXPECT_EQ(seen[i].text, control.kind == DialogControlKind::Icon ? "" : control.text);
      EXPECT_EQ(seen[i].id, control.id == IDC_STATIC ? 0xFFFF : control.id);
      const screen_user::Rect pixels = Plain(DialogUnitsToPixels(control.units, base));
      EXPECT_EQ(seen[i].rect, pixels) << screen_user::Describe(seen[i].rect);
      // The system's own measure of this dialog's font gives the same pixels.
      const RECT& u = control.units;
      EXPECT_EQ(user.DialogUnits(dialog, {u.left, u.top, u.right, u.bottom}), pixels);
      const unsigned long kind = seen[i].style & 0x1F;  // BS_TYPEMASK, SS_TYPEMASK
      switch (control.kind) {
        case DialogControlKind::CheckBox:
          EXPECT_EQ(kind, 0x3u);  // BS_AUTOCHECKBOX
          break;
        case DialogControlKind::RightText:
          EXPECT_EQ(kind, 0x2u);  // SS_RIGHT
          break;
        case DialogControlKind::Text:
          EXPECT_EQ(kind, 0x0u);  // SS_LEFT
          break;
        default:
          break;
      }
    }
  }

  std::uintptr_t ControlWindow(User& user, std::uintptr_t dialog, int id) {
    for (const screen_user::Control& control : user.Controls(dialog))
      if (control.id == id) return control.window;
    return 0;
  }

  DialogTemplate settings, about;
  DialogBaseUnits base;
};

TEST_F(WindowsDialogsTest, SettingsDialogIsTheSystemsDialogOfTheTemplateAndTheManagerDecidesItsKeys) {
  CSettingsForm form;
  {
    User user([&](User& u) {
      const std::uintptr_t dialog = u.WaitForDialog(kSettingsCaption);
      ASSERT_NE(dialog, 0u) << "the settings dialog did not come up";
      EXPECT_EQ(u.ClassOf(dialog), "#32770");
      // At the template's place on the screen, its client area of the template's size.
      const screen_user::Rect frame = u.WindowRect(dialog);
      const screen_user::Rect client = u.ClientRect(dialog);
      EXPECT_EQ(frame.left, 0);
      EXPECT_EQ(frame.top, 0);
      EXPECT_EQ((screen_user::Rect{0, 0, client.right - client.left, client.bottom - client.top}),
                Plain(DialogUnitsToPixels({0, 0, 180, 60}, base)));
      ExpectControls(u, dialog, settings);
      EXPECT_EQ(u.FocusId(), kSound);

      // A click ticks the box (the dialog manager hears of it after).
      u.Click(ControlWindow(u, dialog, kSound));
      ASSERT_TRUE(u.WaitFor([&] { return u.Checked(ControlWindow(u, dialog, kSound)); }));
      EXPECT_EQ(u.FocusId(), kSound);

      // Tab moves on; a held Space ticks the box once; Shift+Tab comes back; Enter is OK.
      u.Press(Key::Tab);
      ASSERT_TRUE(u.WaitFor([&] { return u.FocusId() == kHighDetail; })) << "focus on " << u.FocusId();
      u.Press(Key::Space, false, 3);
      u.Press(Key::Tab, true);
      ASSERT_TRUE(u.WaitFor([&] { return u.FocusId() == kSound; })) << "focus on " << u.FocusId();
      EXPECT_TRUE(u.Checked(ControlWindow(u, dialog, kHighDetail)));
      u.Press(Key::Enter);
      EXPECT_TRUE(u.WaitGone(dialog));
    });
    EXPECT_EQ(form.DoModal(), IDOK);
  }
  EXPECT_EQ(form.commands, (std::vector<int>{kSound, kHighDetail}));
  EXPECT_EQ(form.saves, 1);
  EXPECT_TRUE(form.sound);
  EXPECT_TRUE(form.highDetail);
}

TEST_F(WindowsDialogsTest, AboutBoxOpensOverTheSettingsDialogWithItsPictures) {
  CSettingsForm form;
  screen_user::Rect boxPlace;
  {
    User user([&](User& u) {
      const std::uintptr_t dialog = u.WaitForDialog(kSettingsCaption);
      ASSERT_NE(dialog, 0u) << "the settings dialog did not come up";
      u.Click(ControlWindow(u, dialog, ID_APP_ABOUT));
      const std::uintptr_t box = u.WaitForDialog(kAboutCaption);
      ASSERT_NE(box, 0u) << "the About box did not come up";
      // Owned by the settings dialog, which waits disabled under it.
      EXPECT_EQ(u.Owner(box), dialog);
      EXPECT_FALSE(u.Enabled(dialog));
      ExpectControls(u, box, about);
      EXPECT_EQ(u.FocusId(), IDOK);
      const screen_user::Rect frame = u.WindowRect(box);
      const screen_user::Rect client = u.ClientRect(box);
      boxPlace = {frame.left, frame.top, frame.left + client.right - client.left, frame.top + client.bottom - client.top};

      // Both icons' pictures are drawn in their places.
      const std::vector<screen_user::Control> controls = u.Controls(box);
      for (std::size_t i = 0; i < about.controls.size(); ++i) {
        if (about.controls[i].kind != DialogControlKind::Icon) continue;
        const screen_user::Rect place = controls[i].rect;
        const std::vector<std::uint32_t> shown = u.Pixels(
            {client.left + place.left, client.top + place.top, client.left + place.right, client.top + place.bottom});
        const auto drawn = std::count_if(shown.begin(), shown.end(), [&](std::uint32_t p) { return p != u.FaceColour(); });
        EXPECT_GT(drawn, static_cast<long>(shown.size() / 4)) << "icon " << i;
      }

      // Escape closes it, and the settings dialog takes the keyboard again.
      u.Press(Key::Escape);
      EXPECT_TRUE(u.WaitGone(box));
      EXPECT_EQ(u.WaitForDialog(kSettingsCaption), dialog);
      EXPECT_TRUE(u.Enabled(dialog));
      EXPECT_EQ(u.FocusId(), ID_APP_ABOUT);
      u.CloseButton(dialog);
      EXPECT_TRUE(u.WaitGone(dialog));
    });
    EXPECT_EQ(form.DoModal(), IDCANCEL);
  }
  EXPECT_EQ(form.commands, (std::vector<int>{ID_APP_ABOUT}));
  EXPECT_EQ(form.saves, 0);
  // The box was where the dialog manager put it.
  EXPECT_EQ(boxPlace, Plain(form.about.placed)) << screen_user::Describe(boxPlace);
}

TEST_F(WindowsDialogsTest, QuitMessageCancelsEveryOpenDialogAndIsLeftForTheProgramsLoop) {
  CSettingsForm form;
  {
    User user([&](User& u) {
      const std::uintptr_t dialog = u.WaitForDialog(kSettingsCaption);
      ASSERT_NE(dialog, 0u) << "the settings dialog did not come up";
      u.Click(ControlWindow(u, dialog, ID_APP_ABOUT));
      ASSERT_NE(u.WaitForDialog(kAboutCaption), 0u) << "the About box did not come up";
      u.PostQuit(3);
      EXPECT_TRUE(u.WaitGone(dialog));
    });
    EXPECT_EQ(form.DoModal(), IDCANCEL);
  }
  EXPECT_EQ(form.saves, 0);
  EXPECT_EQ(screen_user::TakeQuitMessage(), 3);
}

TEST_F(WindowsDialogsTest, DialogOverNoneOfOursIsOwnedByTheWindowNamedForIt) {
  CSettingsForm form;
  // A window of another thread, as another program's would be: it waits disabled under the
  // dialog and is enabled again when Cancel ends it.
  std::atomic<std::uintptr_t> owner{0};
  User user([&](User& u) {
    owner = u.MakeWindow();
    const std::uintptr_t dialog = u.WaitForDialog(kSettingsCaption);
    ASSERT_NE(dialog, 0u) << "the settings dialog did not come up";
    EXPECT_EQ(u.Owner(dialog), owner.load());
    EXPECT_FALSE(u.Enabled(owner));
    u.Click(ControlWindow(u, dialog, IDCANCEL));
    EXPECT_TRUE(u.WaitGone(dialog));
    EXPECT_TRUE(u.WaitFor([&] { return u.Enabled(owner); }));
  });
  while (!owner) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  SetWindowsDialogOwner(owner);
  EXPECT_EQ(form.DoModal(), IDCANCEL);
}

TEST_F(WindowsDialogsTest, OwnerWindowThatIsGoneLeavesTheDialogOnItsOwn) {
  std::uintptr_t gone = 0;
  { User([&](User& u) { gone = u.MakeWindow(); }); }  // destroyed as its thread ends
  ASSERT_NE(gone, 0u);
  SetWindowsDialogOwner(gone);
  CSettingsForm form;
  User user([&](User& u) {
    const std::uintptr_t dialog = u.WaitForDialog(kSettingsCaption);
    ASSERT_NE(dialog, 0u) << "the settings dialog did not come up";
    EXPECT_EQ(u.Owner(dialog), 0u);
    u.Press(Key::Escape);
    EXPECT_TRUE(u.WaitGone(dialog));
  });
  EXPECT_EQ(form.DoModal(), IDCANCEL);
}
}  // namespace
