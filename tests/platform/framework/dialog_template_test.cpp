/*
 * Checks the parser that turns a dialog's text template into a caption, font, style and list of
 * controls, together with the helpers that work on its result. Text goes through
 * ParseDialogTemplate, which gives back either a dialog or an error naming the line at fault;
 * LoadDialogTemplate does the same for text held in a module's resources. Further tests cover the
 * tab order over the parsed controls and the arithmetic from dialog units to pixels. Each test
 * builds its own data, so none depends on another having run.
 */
#include "platform/framework/dialog_template.h"

#include <gtest/gtest.h>

#include "platform/win/message_box.h"
#include "platform/win/resources.h"
#include "platform/win/window.h"

namespace {
// RECT has no comparison of its own. As this one sits in an unnamed namespace, gtest's templates
// would not find it, so the tests write the comparison out inside EXPECT_TRUE.
bool operator==(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Mixes what the parser must put up with: both kinds of line ending, an indented statement, a
// comment, a blank line, a tab between style names, and escaped quotes and backslashes.
constexpr const char* kSample =
    "# a sample\n"
    "DIALOG 34 22 217 140\r\n"
    "  CAPTION \"About \\\"it\\\" \\\\ all\"\n"
    "FONT 8 \"MS Sans Serif\"\n"
    "\n"
    "STYLE WS_POPUP WS_CAPTION\tDS_MODALFRAME\n"
    "ICON -1 8 8 18 20 128\n"
    "ICON -1 8 55 18 20 \"IDI_TREVOKAN\"\n"
    "CHECKBOX 1010 15 10 90 10 \"Sounds\"\n"
    "DEFPUSHBUTTON 1 176 6 32 14 \"OK\"\n"
    "RTEXT -1 -4 100 25 8 \"email:\"\n"
    "PUSHBUTTON 65535 1 2 3 4 \"x\"\n";
}  // namespace

TEST(DialogTemplate, ParsesEveryStatement) {
  // Starts out filled, so that the check for an empty error below proves a successful parse clears
  // it.
  std::string error = "stale";
  auto dialog = ParseDialogTemplate(kSample, error);
  ASSERT_TRUE(dialog) << error;
  EXPECT_EQ(error, "");
  EXPECT_EQ(dialog->caption, "About \"it\" \\ all");
  EXPECT_EQ(dialog->fontSize, 8);
  EXPECT_EQ(dialog->fontName, "MS Sans Serif");
  EXPECT_EQ(dialog->style, WS_POPUP | WS_CAPTION | DS_MODALFRAME);
  // The template gives a position and a size, the rectangle holds edges: 34 + 217 = 251 and 22 +
  // 140 = 162. The parentheses around RECT keep the macro from splitting the braces at their
  // commas.
  EXPECT_TRUE(dialog->units == (RECT{34, 22, 251, 162}));
  ASSERT_EQ(dialog->controls.size(), 6u);

  const DialogControl& icon = dialog->controls[0];
  EXPECT_EQ(icon.kind, DialogControlKind::Icon);
  EXPECT_EQ(icon.id, IDC_STATIC);
  EXPECT_EQ(icon.iconId, 128);
  // An icon given as a number comes back as an integer resource name, one given in quotes as the
  // string itself, so the caller can pass either on to a resource lookup.
  EXPECT_TRUE(IS_INTRESOURCE(icon.IconName()));
  EXPECT_STREQ(dialog->controls[1].IconName(), "IDI_TREVOKAN");

  const DialogControl& check = dialog->controls[2];
  EXPECT_EQ(check.kind, DialogControlKind::CheckBox);
  EXPECT_EQ(check.id, 1010);
  EXPECT_EQ(check.text, "Sounds");
  EXPECT_TRUE(check.units == (RECT{15, 10, 105, 20}));
  EXPECT_EQ(dialog->controls[3].kind, DialogControlKind::DefPushButton);
  EXPECT_EQ(dialog->controls[4].kind, DialogControlKind::RightText);
  EXPECT_EQ(dialog->controls[4].units.left, -4);
  // The highest id allowed; it must stay 65535 and not turn into the -1 that means no id.
  EXPECT_EQ(dialog->controls[5].id, 65535);
}

TEST(DialogTemplate, RejectsMalformedLinesNamingTheLine) {
  struct Case {
    const char* text;
    const char* error;
  };
  const Case cases[] = {
      {"", "empty template"},
      {"# only a comment\n", "empty template"},
      {"CAPTION \"x\"\n", "line 1: a template starts with DIALOG x y cx cy"},
      {"DIALOG 0 0 10\n", "line 1: expected x y cx cy"},
      {"DIALOG 0 0 10 -1\n", "line 1: expected x y cx cy"},
      {"DIALOG 0 0 10 10 5\n", "line 1: unexpected words at the end of the line"},
      {"DIALOG 0 0 1 1\nDIALOG 0 0 1 1\n", "line 2: DIALOG given twice"},
      {"DIALOG 0 0 1 1\nCAPTION bare\n", "line 2: expected a quoted text"},
      {"DIALOG 0 0 1 1\nCAPTION \"open\n", "line 2: quoted text without its closing quote"},
      {"DIALOG 0 0 1 1\nCAPTION \"a\\n\"\n", "line 2: unknown escape in a quoted text"},
      {"DIALOG 0 0 1 1\nSTYLE WS_POPUP WS_CHILD\n", "line 2: unknown style WS_CHILD"},
      {"DIALOG 0 0 1 1\nFONT big \"x\"\n", "line 2: expected FONT size \"face\""},
      {"DIALOG 0 0 1 1\nLISTBOX 1 0 0 1 1 \"x\"\n", "line 2: unknown statement LISTBOX"},
      {"DIALOG 0 0 1 1\nLTEXT -2 0 0 1 1 \"x\"\n", "line 2: expected a control id (-1 for none)"},
      {"DIALOG 0 0 1 1\nLTEXT 65536 0 0 1 1 \"x\"\n", "line 2: expected a control id (-1 for none)"},
      {"DIALOG 0 0 1 1\n\nLTEXT 1 0 0 1 1 x\n", "line 3: expected a quoted text"},
      {"DIALOG 0 0 1 1\nLTEXT 1 0 0 1 1\n", "line 2: expected a quoted text"},
      {"DIALOG 0 0 1 1\nLTEXT 1 0 0 1 1 \"a\" \"b\"\n", "line 2: unexpected words at the end of the line"},
      {"DIALOG 0 0 1 1\nICON -1 0 0 1 1 0\n", "line 2: an icon is a resource number or a quoted name"},
      {"DIALOG 0 0 1 1\nICON -1 0 0 1 1 IDI_X\n", "line 2: an icon is a resource number or a quoted name"},
      {"DIALOG 0 40000 1 1\n", "line 1: expected x y cx cy"},
  };
  for (const Case& c : cases) {
    // Made anew for each case, so a message left by the case before cannot pass for this one's.
    std::string error;
    ASSERT_FALSE(ParseDialogTemplate(c.text, error)) << c.text;
    ASSERT_EQ(error, c.error) << c.text;
  }
}

// Tab stops are indexes into the controls, as numbered beside the template, not control ids. The
// order is that of the statements; positions on the dialog play no part.
TEST(DialogTemplate, TabOrderFollowsTheTemplateAndSkipsLabels) {
  std::string error;
  auto dialog = ParseDialogTemplate(
      "DIALOG 0 0 100 100\n"
      "LTEXT -1 0 0 1 1 \"label\"\n"     // 0
      "CHECKBOX 11 0 50 1 1 \"a\"\n"     // 1
      "PUSHBUTTON 1 0 0 1 1 \"OK\"\n"    // 2: above the check box, still after it
      "ICON -1 0 0 1 1 128\n"            // 3
      "CHECKBOX 12 0 60 1 1 \"b\"\n",    // 4
      error);
  ASSERT_TRUE(dialog) << error;
  EXPECT_EQ(dialog->FirstTabStop(), 1);
  EXPECT_EQ(dialog->NextTabStop(1, true), 2);
  EXPECT_EQ(dialog->NextTabStop(2, true), 4);
  // Wraps past the end: from index 4 forward, the label at 0 is skipped and the search lands on 1.
  EXPECT_EQ(dialog->NextTabStop(4, true), 1);
  EXPECT_EQ(dialog->NextTabStop(1, false), 4);
  // With no current control (-1), going backwards starts at the last tab stop.
  EXPECT_EQ(dialog->NextTabStop(-1, false), 4);
  EXPECT_EQ(dialog->IndexOf(12), 4);
  EXPECT_EQ(dialog->IndexOf(99), -1);
  // Without a DEFPUSHBUTTON the default command is IDOK; the next template has one with id 7,
  // which takes its place.
  EXPECT_EQ(dialog->DefaultCommand(), IDOK);

  auto labels = ParseDialogTemplate("DIALOG 0 0 1 1\nLTEXT -1 0 0 1 1 \"x\"\nDEFPUSHBUTTON 7 0 0 1 1 \"Go\"\n", error);
  ASSERT_TRUE(labels) << error;
  EXPECT_EQ(labels->FirstTabStop(), 1);
  EXPECT_EQ(labels->DefaultCommand(), 7);
  auto none = ParseDialogTemplate("DIALOG 0 0 1 1\nLTEXT -1 0 0 1 1 \"x\"\n", error);
  ASSERT_TRUE(none) << error;
  EXPECT_EQ(none->FirstTabStop(), -1);
}

// Horizontal units are quarters of the base width and vertical ones eighths of the base height.
// With a base of 6 by 13, x = 180 gives 180 * 6 / 4 = 270 and y = 60 gives 60 * 13 / 8 = 97.5, so
// 98. Each edge is converted by itself, not the size.
TEST(DialogTemplate, DialogUnitsBecomePixelsByTheFontsBaseUnits) {
  struct Case {
    RECT units;
    DialogBaseUnits base;
    RECT pixels;
  };
  const Case cases[] = {
      {{0, 0, 180, 60}, {6, 13}, {0, 0, 270, 98}},      // 97.5 rounds up
      {{15, 10, 105, 20}, {6, 13}, {23, 16, 158, 33}},  // 22.5 -> 23, 16.25 -> 16, 32.5 -> 33
      {{125, 6, 174, 20}, {8, 16}, {250, 12, 348, 40}},
      {{-3, -3, 1, 1}, {6, 13}, {-5, -5, 2, 2}},        // halves round away from zero
      {{34, 22, 251, 162}, {7, 17}, {60, 47, 439, 344}},
  };
  for (const Case& c : cases) {
    const RECT got = DialogUnitsToPixels(c.units, c.base);
    ASSERT_TRUE(got == c.pixels) << got.left << "," << got.top << "," << got.right << "," << got.bottom;
  }
}

TEST(DialogTemplate, BaseUnitsAreTheRoundedAverageLetterWidth) {
  struct Case {
    int alphabet, height, cx;
  };
  // The width is that of the 52 letters divided by 52 and rounded: 337 / 52 is about 6.48 and
  // gives 6, while 338 / 52 is exactly 6.5 and gives 7. Zero measures must give zero units.
  const Case cases[] = {{312, 13, 6}, {337, 17, 6}, {338, 17, 7}, {364, 16, 7}, {0, 0, 0}};
  for (const Case& c : cases) {
    const DialogBaseUnits base = BaseUnitsFromFont(c.alphabet, c.height);
    ASSERT_EQ(base.cx, c.cx) << c.alphabet;
    ASSERT_EQ(base.cy, c.height);
  }
}

TEST(DialogTemplate, LoadsFromTheModulesDialogResources) {
  ResourceModule module;
  const std::string text = "DIALOG 1 2 3 4\nCAPTION \"Hi\"\n";
  // The resource holds the bare characters without a closing NUL, so loading has to go by the
  // resource's size.
  module.Add(RT_DIALOG, MAKEINTRESOURCEA(102), std::vector<BYTE>(text.begin(), text.end()));
  module.Add(RT_DIALOG, "BROKEN", {'X'});
  std::string error;
  auto dialog = LoadDialogTemplate(&module, MAKEINTRESOURCEA(102), error);
  ASSERT_TRUE(dialog) << error;
  EXPECT_EQ(dialog->caption, "Hi");
  EXPECT_FALSE(LoadDialogTemplate(&module, MAKEINTRESOURCEA(100), error));
  EXPECT_EQ(error, "no such dialog template");
  // A resource that exists but does not parse passes on the parser's own message, which also
  // replaces the one left by the failed lookup above.
  EXPECT_FALSE(LoadDialogTemplate(&module, "BROKEN", error));
  EXPECT_EQ(error, "line 1: a template starts with DIALOG x y cx cy");
}
