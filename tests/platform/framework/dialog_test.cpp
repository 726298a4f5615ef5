// CDialog driven through the scripted backend: where it goes, what the keyboard does, how it ends.
#include "platform/framework/dialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/framework/dialog_scripted.h"
#include "platform/win/message_box.h"
#include "platform/win/resources.h"

namespace {
bool operator==(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

std::string Describe(const RECT& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
         std::to_string(r.bottom);
}

// Two check boxes, a label between them, three buttons: the shape of a settings dialog.
constexpr const char* kForm =
    "DIALOG 4 8 180 60\n"
    "CAPTION \"Form\"\n"
    "CHECKBOX 11 15 10 90 10 \"First\"\n"
    "LTEXT -1 15 16 90 6 \"a label\"\n"
    "CHECKBOX 12 15 22 90 10 \"Second\"\n"
    "PUSHBUTTON 1 125 6 49 14 \"OK\"\n"
    "PUSHBUTTON 2 125 23 49 14 \"Cancel\"\n"
    "PUSHBUTTON 20 125 40 49 14 \"More...\"\n";

// A box with a default button other than OK, and two icons: one there, one missing.
constexpr const char* kBox =
    "DIALOG 34 22 100 40\n"
    "CAPTION \"Box\"\n"
    "ICON -1 8 8 18 20 128\n"
    "ICON -1 8 30 18 20 \"NOSUCHICON\"\n"
    "PUSHBUTTON 1 50 6 32 14 \"OK\"\n"
    "DEFPUSHBUTTON 30 50 22 32 14 \"Go\"\n";

constexpr const char* kCentred = "DIALOG 0 0 40 16\nCAPTION \"Centred\"\nSTYLE DS_CENTER\n";

class CTestDialog : public CDialog {
 public:
  explicit CTestDialog(UINT id, CWnd* parent = nullptr) : CDialog(id, parent) {}

  std::vector<std::string> log;
  int loads = 0, saves = 0;
  bool centre = false;
  bool endAtOnce = false;
  CDialog* opens = nullptr;  // what "More..." opens, with no parent given

 protected:
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    if (centre) CenterWindow();
    if (endAtOnce) EndDialog(42);
    return TRUE;
  }
  void DoDataExchange(CDataExchange* pDX) override { ++(pDX->m_bSaveAndValidate ? saves : loads); }
  void OnMore() {
    log.push_back("more");
    if (opens) opens->DoModal();
  }
  void OnGo() { log.push_back("go"); }
  void OnSecond() { log.push_back("second"); }

  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTestDialog, CDialog)
  ON_BN_CLICKED(20, OnMore)
  ON_BN_CLICKED(30, OnGo)
  ON_BN_CLICKED(12, OnSecond)
END_MESSAGE_MAP()

class DialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AddTemplate(100, kBox);
    AddTemplate(102, kForm);
    AddTemplate(103, kCentred);
    // A PNG's header as far as its size, for a picture 16 pixels square: all the dialog reads.
    module.Add(RT_ICON, MAKEINTRESOURCEA(128),
               {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R', 0, 0, 0, 16, 0, 0, 0, 16});
    SetProgramModule(&module);
    SetDialogBackend(&backend);
  }
  void TearDown() override {
    SetDialogBackend(nullptr);
    SetProgramModule(nullptr);
  }
  void AddTemplate(WORD id, const std::string& text) {
    module.Add(RT_DIALOG, MAKEINTRESOURCEA(id), std::vector<BYTE>(text.begin(), text.end()));
  }

  ResourceModule module;
  ScriptedDialogs backend;
};

TEST_F(DialogTest, PlacesTheDialogAndItsControlsByTheFontsBaseUnits) {
  backend.baseUnits = {8, 16};
  CTestDialog dialog(102);
  CTestDialog box(100);
  dialog.opens = &box;
  backend.Then([](ScriptedDialog& d) {
    EXPECT_EQ(d.Caption(), "Form");
    // Without an owner the template's position counts from the screen's corner.
    EXPECT_TRUE(d.Rect() == (RECT{8, 16, 368, 136})) << Describe(d.Rect());
    EXPECT_TRUE(d.ControlRect(11) == (RECT{30, 20, 210, 40})) << Describe(d.ControlRect(11));
    EXPECT_TRUE(d.ControlRect(20) == (RECT{250, 80, 348, 108})) << Describe(d.ControlRect(20));
    d.Click(20);
    d.Press(DialogKey::Escape);
  });
  // A dialog opened over it counts from the owner's corner.
  backend.Then([](ScriptedDialog& d) {
    EXPECT_TRUE(d.Rect() == (RECT{76, 60, 276, 140})) << Describe(d.Rect());
    d.Press(DialogKey::Enter);
  });
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_EQ(backend.PendingSteps(), 0u);
}

TEST_F(DialogTest, KeyboardMovesTheFocusInTemplateOrderAndPressesButtons) {
  struct Case {
    const char* what;
    std::vector<DialogKey> keys;
    int focusAfter;  // control with the focus before the key that ends the dialog
    bool first, second;
    int result;
    std::vector<std::string> log;
  };
  using K = DialogKey;
  const Case cases[] = {
      {"space toggles the first box, OK by tab", {K::Space, K::Tab, K::Tab, K::Space}, 1, true, false, IDOK, {}},
      {"space twice leaves it clear", {K::Space, K::Space, K::Enter}, 11, false, false, IDOK, {}},
      {"tab skips the label", {K::Tab, K::Space, K::Enter}, 12, false, true, IDOK, {"second"}},
      {"shift-tab wraps to the last button", {K::ShiftTab, K::Space, K::Escape}, 20, false, false, IDCANCEL,
       {"more"}},
      {"tab wraps to the first box", {K::Tab, K::Tab, K::Tab, K::Tab, K::Tab, K::Space, K::Enter}, 11, true,
       false, IDOK, {}},
      {"enter presses the focused button", {K::Tab, K::Tab, K::Tab, K::Enter}, 2, false, false, IDCANCEL, {}},
      {"enter on another button presses it", {K::ShiftTab, K::Enter, K::Escape}, 20, false, false, IDCANCEL,
       {"more"}},
      {"escape after a change", {K::Space, K::Tab, K::Space, K::Escape}, 12, true, true, IDCANCEL, {"second"}},
  };
  for (const Case& c : cases) {
    CTestDialog dialog(102);
    backend.Then([&](ScriptedDialog& d) {
      ASSERT_EQ(d.FocusId(), 11) << c.what;
      for (std::size_t i = 0; i + 1 < c.keys.size(); ++i) d.Press(c.keys[i]);
      ASSERT_EQ(d.FocusId(), c.focusAfter) << c.what;
      d.Press(c.keys.back());
      ASSERT_TRUE(d.Ended()) << c.what;
      ASSERT_EQ(d.Checked(11), c.first) << c.what;
      ASSERT_EQ(d.Checked(12), c.second) << c.what;
    });
    ASSERT_EQ(dialog.DoModal(), c.result) << c.what;
    ASSERT_EQ(dialog.log, c.log) << c.what;
    ASSERT_EQ(dialog.loads, 1) << c.what;
    ASSERT_EQ(dialog.saves, c.result == IDOK ? 1 : 0) << c.what;
  }
}

TEST_F(DialogTest, MouseAndCloseButtonEndTheDialogAsTheirButtonsDo) {
  CTestDialog ok(102);
  backend.Then([](ScriptedDialog& d) {
    d.Click(12);
    EXPECT_EQ(d.FocusId(), 12);  // the click took the focus along
    d.Click(20);
    d.Click(1);
    d.Click(2);  // too late: the dialog has ended
  });
  EXPECT_EQ(ok.DoModal(), IDOK);
  EXPECT_EQ(ok.log, (std::vector<std::string>{"second", "more"}));
  EXPECT_EQ(ok.saves, 1);
  // Once it has ended, the dialog's controls are gone.
  EXPECT_EQ(ok.IsDlgButtonChecked(12), BST_UNCHECKED);

  CTestDialog closed(102);
  backend.Then([](ScriptedDialog& d) { d.Close(); });
  EXPECT_EQ(closed.DoModal(), IDCANCEL);
  EXPECT_EQ(closed.saves, 0);
}

TEST_F(DialogTest, EnterGivesTheDefaultButtonAndIconsFindTheirPictures) {
  CTestDialog box(100);
  backend.Then([](ScriptedDialog& d) {
    EXPECT_TRUE(d.HasIcon(0));
    EXPECT_FALSE(d.HasIcon(1));
    EXPECT_EQ(d.FocusId(), 1);
    d.Press(DialogKey::Tab);
    d.Press(DialogKey::Tab);  // back on OK: Enter presses OK
    d.Press(DialogKey::Enter);
  });
  EXPECT_EQ(box.DoModal(), IDOK);
  EXPECT_TRUE(box.log.empty());

  // A box whose focus is on something other than a push button: Enter is its default button.
  AddTemplate(104, "DIALOG 0 0 10 10\nCHECKBOX 5 0 0 5 5 \"x\"\nDEFPUSHBUTTON 30 0 5 5 5 \"Go\"\n");
  CTestDialog fallback(104);
  backend.Then([](ScriptedDialog& d) {
    d.Press(DialogKey::Enter);
    d.Press(DialogKey::Escape);
  });
  EXPECT_EQ(fallback.DoModal(), IDCANCEL);
  EXPECT_EQ(fallback.log, (std::vector<std::string>{"go"}));
}

TEST_F(DialogTest, CentresOverItsOwnerWithinTheWorkArea) {
  backend.baseUnits = {8, 16};  // box 100 is 200 x 80 pixels, form 102 is 360 x 120
  struct Case {
    const char* what;
    RECT workArea;
    LONG formX, formY;  // where the form is moved before the box opens over it
    RECT box;
  };
  const Case cases[] = {
      {"centred", {0, 0, 1000, 800}, 300, 200, {380, 220, 580, 300}},
      {"pushed right and down", {0, 0, 1000, 800}, -100, -30, {0, 0, 200, 80}},
      {"pushed left and up", {0, 0, 1000, 800}, 900, 790, {800, 720, 1000, 800}},
      {"work area below a panel", {0, 40, 1000, 800}, 0, 0, {80, 40, 280, 120}},
  };
  for (const Case& c : cases) {
    backend.workArea = c.workArea;
    CTestDialog form(102);
    CTestDialog box(100);
    box.centre = true;
    form.opens = &box;
    // The user has moved the form before opening the box from its "More..." button.
    backend.Then([&](ScriptedDialog& d) {
      d.MoveTo({c.formX, c.formY});
      d.Click(20);
      d.Press(DialogKey::Escape);
    });
    backend.Then([&](ScriptedDialog& d) {
      ASSERT_TRUE(d.Rect() == c.box) << c.what << ": " << Describe(d.Rect());
      d.Press(DialogKey::Enter);
    });
    ASSERT_EQ(form.DoModal(), IDCANCEL) << c.what;
    ASSERT_EQ(backend.PendingSteps(), 0u) << c.what;
  }
}

TEST_F(DialogTest, OpensNothingWithoutATemplateOrABackend) {
  CTestDialog missing(999);
  EXPECT_EQ(missing.DoModal(), -1);

  SetDialogBackend(nullptr);
  CTestDialog noBackend(102);
  EXPECT_EQ(noBackend.DoModal(), -1);
  EXPECT_EQ(noBackend.loads, 0);
}

TEST_F(DialogTest, EndsWithoutARunWhenInitialisationEndsIt) {
  CTestDialog early(102);
  early.endAtOnce = true;
  backend.Then([](ScriptedDialog&) { ADD_FAILURE() << "the dialog ran"; });
  EXPECT_EQ(early.DoModal(), 42);

  // A run that ends without EndDialog (nothing left to wait for) is no answer.
  CTestDialog abandoned(102);
  EXPECT_EQ(abandoned.DoModal(), -1);

  // A dialog that is up cannot be opened a second time over itself.
  CTestDialog twice(102);
  twice.opens = &twice;
  backend.Then([](ScriptedDialog& d) {
    d.Click(20);
    EXPECT_EQ(d.Caption(), "Form");
    d.Click(1);
  });
  EXPECT_EQ(twice.DoModal(), IDOK);
  EXPECT_EQ(backend.Opened(), 3);
}

TEST_F(DialogTest, DsCenterPutsTheDialogInTheMiddleOfTheWorkArea) {
  backend.baseUnits = {8, 16};
  backend.workArea = {0, 0, 1000, 600};
  CTestDialog dialog(103);
  backend.Then([](ScriptedDialog& d) {
    EXPECT_TRUE(d.Rect() == (RECT{460, 284, 540, 316})) << Describe(d.Rect());
    d.Close();
  });
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}
}  // namespace
