// The saver's command line: its own switch beside the options a Linux screen-saver host passes.
#include "vorpsave/shell/saver_command_line.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace {

TEST(MatchSwitchTest, OnePrefixThenTheLetterAloneInAnyCase) {
  struct Case {
    const char* argument;
    const char* letter;
    BOOL match;
  };
  // One slash or dash may stand before the letter, and nothing may follow it. Two prefixes fail
  // even when mixed, as in "-/s"; a leading space is not skipped; a prefix alone, an empty
  // argument and a null pointer are all no match.
  const Case cases[] = {
      {"s", "s", TRUE},    {"S", "s", TRUE},    {"/s", "s", TRUE},   {"-s", "s", TRUE},
      {"-S", "s", TRUE},   {"/C", "c", TRUE},   {"c", "c", TRUE},    {"//s", "s", FALSE},
      {"--s", "s", FALSE}, {"-/s", "s", FALSE}, {"s1", "s", FALSE},  {"sx", "s", FALSE},
      {"cx", "c", FALSE},  {"x", "s", FALSE},   {"", "s", FALSE},    {"-", "s", FALSE},
      {" s", "s", FALSE},  {"c", "s", FALSE},   {nullptr, "s", FALSE},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(MatchSwitch(c.argument, c.letter), c.match)
        << (c.argument != nullptr ? c.argument : "(null)") << " " << c.letter;
  }
}

// Puts a program name in front, since the parser takes its arguments as main gets them, with the
// first one being the program. The list is taken by value, so the case's own list stays as written
// and can still name the case in a failure.
SaverCommandLine Parse(std::vector<const char*> args) {
  args.insert(args.begin(), "flarnex");
  return ParseSaverCommandLine(static_cast<int>(args.size()), args.data());
}

// Names a case in failure messages. The separator depends on the text so far, so the first
// argument gets none: "--root" and "x" give "--root x", and an empty list gives "(none)".
std::string Joined(const std::vector<const char*>& args) {
  std::string text;
  for (const char* a : args) text += std::string(text.empty() ? "" : " ") + a;
  return text.empty() ? "(none)" : text;
}

TEST(SaverCommandLineTest, EachArgumentListOpensWhatItNames) {
  // An empty optional means that the command line said nothing about the setting, which is
  // different from a false given by --no-sound. The two plain flags default to false and are left
  // out where they do not matter.
  struct Case {
    std::vector<const char*> args;
    SaverMode mode;
    std::optional<std::string> windowId;
    std::optional<bool> sound;
    std::optional<bool> highDetail;
    bool background = false;
    bool framed = false;
  };
  // Options are read up to the switch, and the switch decides the mode. Without one, --root,
  // --window-id, --background and --window open the show, while --sound alone leaves the settings
  // dialog. So "--background" with "c" gives the dialog but keeps the background flag, and an
  // unknown argument after --root still turns the whole line into Nothing.
  const Case cases[] = {
      {{}, SaverMode::Settings, {}, {}, {}},
      {{"-C"}, SaverMode::Settings, {}, {}, {}},
      {{"/s"}, SaverMode::Show, {}, {}, {}},
      {{"-root"}, SaverMode::Show, {}, {}, {}},
      {{"--root"}, SaverMode::Show, {}, {}, {}},
      {{"--root", "--sound", "--low-detail"}, SaverMode::Show, {}, true, false},
      {{"--no-sound", "--high-detail", "s"}, SaverMode::Show, {}, false, true},
      {{"--sound", "--no-sound", "s"}, SaverMode::Show, {}, false, {}},  // the last one counts
      {{"-window-id", "0x400001"}, SaverMode::Show, "0x400001", {}, {}},
      {{"--window-id", "12", "--no-sound"}, SaverMode::Show, "12", false, {}},
      {{"--window-id", ""}, SaverMode::Show, "", {}, {}},  // named, and found to be no id later
      {{"--sound"}, SaverMode::Settings, {}, true, {}},
      {{"--background"}, SaverMode::Show, {}, {}, {}, true},
      {{"--background", "--sound", "s"}, SaverMode::Show, {}, true, {}, true},
      {{"--background", "c"}, SaverMode::Settings, {}, {}, {}, true},
      {{"--window"}, SaverMode::Show, {}, {}, {}, false, true},
      {{"--window", "--no-sound", "s"}, SaverMode::Show, {}, false, {}, false, true},
      {{"--window", "c"}, SaverMode::Settings, {}, {}, {}, false, true},
      {{"-window"}, SaverMode::Nothing, {}, {}, {}},  // no host option: a switch the saver does not know
      // What the saver always did with anything else: end at once.
      {{"x"}, SaverMode::Nothing, {}, {}, {}},
      {{"//s"}, SaverMode::Nothing, {}, {}, {}},
      {{"--s"}, SaverMode::Nothing, {}, {}, {}},
      {{"---root"}, SaverMode::Nothing, {}, {}, {}},
      {{"--fullscreen"}, SaverMode::Nothing, {}, {}, {}},
      {{"--root", "x"}, SaverMode::Nothing, {}, {}, {}},
      // After the switch nothing is looked at, as before.
      {{"s", "--low-detail"}, SaverMode::Show, {}, {}, {}},
      {{"s", "--window-id"}, SaverMode::Show, {}, {}, {}},
      // Help and version win wherever they stand.
      {{"--help"}, SaverMode::Help, {}, {}, {}},
      {{"s", "--help"}, SaverMode::Help, {}, {}, {}},
      {{"--window-id", "--version"}, SaverMode::Version, {}, {}, {}},
  };
  for (const Case& c : cases) {
    const SaverCommandLine line = Parse(c.args);
    const std::string name = Joined(c.args);
    ASSERT_EQ(line.mode, c.mode) << name;
    ASSERT_EQ(line.windowId, c.windowId) << name;
    ASSERT_EQ(line.sound, c.sound) << name;
    ASSERT_EQ(line.highDetail, c.highDetail) << name;
    ASSERT_EQ(line.background, c.background) << name;
    ASSERT_EQ(line.framed, c.framed) << name;
    // An unknown argument is not an error: the mode is Nothing and there is no message.
    ASSERT_EQ(line.error, "") << name;
  }
}

// What Windows' Screen Saver Settings pass: the show, the dialog with or without its owner, the
// preview in a window of theirs, the password change.
TEST(SaverCommandLineTest, TheScreenSaverSettingsSwitchesNameTheirWindows) {
  // An owner of 0 means that the dialog belongs to no window; the preview's window is kept as text
  // in windowId instead.
  struct Case {
    std::vector<const char*> args;
    SaverMode mode;
    std::optional<std::string> windowId;
    bool preview = false;
    std::uintptr_t owner = 0;
  };
  // The window may follow a colon or be the next argument, so "/c:1049130" and "/c 1049130" give
  // the same owner. The owner must be a decimal number from end to end: "0x1F", "-5" and "12 " all
  // give 0. 18446744073709551615 is the largest 64-bit value and is accepted, while one more gives
  // 0 instead of wrapping around. A colon works with c and p alone, directly after the letter, so
  // "/s:1" and "/cx:1" are unknown.
  const Case cases[] = {
      {{"/S"}, SaverMode::Show, {}},
      {{"/c"}, SaverMode::Settings, {}},
      {{"/c:1049130"}, SaverMode::Settings, {}, false, 1049130},
      {{"-C:66"}, SaverMode::Settings, {}, false, 66},
      {{"/c", "1049130"}, SaverMode::Settings, {}, false, 1049130},
      {{"c", "18446744073709551615"}, SaverMode::Settings, {}, false, UINTPTR_MAX},
      // No window, or none the dialog could belong to: the dialog all the same, on its own.
      {{"/c:"}, SaverMode::Settings, {}},
      {{"/c:0"}, SaverMode::Settings, {}},
      {{"/c:0x1F"}, SaverMode::Settings, {}},
      {{"/c:-5"}, SaverMode::Settings, {}},
      {{"/c", "12 "}, SaverMode::Settings, {}},
      {{"/c", "18446744073709551616"}, SaverMode::Settings, {}},
      {{"/c", "more"}, SaverMode::Settings, {}},
      {{"/p", "1049130"}, SaverMode::Show, "1049130", true},
      {{"-P:1049130"}, SaverMode::Show, "1049130", true},
      {{"p", "1049130", "more"}, SaverMode::Show, "1049130", true},
      {{"--no-sound", "/p", "0x400001"}, SaverMode::Show, "0x400001", true},
      // Named, and found to be no window when it is looked up.
      {{"/p:"}, SaverMode::Show, "", true},
      {{"/p", "x"}, SaverMode::Show, "x", true},
      {{"/a"}, SaverMode::Nothing, {}},
      {{"/A", "1049130"}, SaverMode::Nothing, {}},
      {{"/s:1"}, SaverMode::Nothing, {}},
      {{"/cx:1"}, SaverMode::Nothing, {}},
      {{"//c:1"}, SaverMode::Nothing, {}},
      {{"/pp", "1"}, SaverMode::Nothing, {}},
  };
  for (const Case& c : cases) {
    const SaverCommandLine line = Parse(c.args);
    const std::string name = Joined(c.args);
    ASSERT_EQ(line.mode, c.mode) << name;
    ASSERT_EQ(line.windowId, c.windowId) << name;
    ASSERT_EQ(line.preview, c.preview) << name;
    // A number that cannot be used shows here as 0, with the mode still Settings and no error.
    ASSERT_EQ(line.ownerWindow, c.owner) << name;
    ASSERT_EQ(line.error, "") << name;
  }
}

TEST(SaverCommandLineTest, ThePreviewWithoutItsWindowIsAnError) {
  // The error is for an argument list that ends at the switch. "/p:" in the table above does name
  // a window, if an empty one, and so passes the parser.
  for (const char* option : {"/p", "-p", "P"}) {
    const SaverCommandLine line = Parse({"--sound", option});
    ASSERT_EQ(line.mode, SaverMode::Error) << option;
    // The message repeats the option as it was typed, with its own prefix and case.
    ASSERT_EQ(line.error, std::string(option) + " needs a window id") << option;
  }
}

TEST(SaverCommandLineTest, ThePaceOptionsChooseThePaceForThisRun) {
  struct Case {
    std::vector<const char*> args;
    // Empty when no pace option was read before the switch, so that a run without one can be told
    // from a run that asks for either pace.
    std::optional<FramePace> pace;
  } cases[] = {
      {{"s"}, {}},
      {{"--smooth", "s"}, FramePace::kSmooth},
      {{"--classic", "--root"}, FramePace::kClassic},
      {{"--smooth", "--classic", "s"}, FramePace::kClassic},  // the last one counts
      {{"--root", "--no-sound", "--smooth"}, FramePace::kSmooth},
      {{"s", "--smooth"}, {}},  // after the switch
  };
  for (const Case& c : cases) {
    const SaverCommandLine line = Parse(c.args);
    // The pace options must not disturb the mode, so each list also carries "s" or --root, and the
    // show has to open in all of them.
    ASSERT_EQ(line.mode, SaverMode::Show) << Joined(c.args);
    ASSERT_EQ(line.pace, c.pace) << Joined(c.args);
  }
}

TEST(SaverCommandLineTest, AWindowIdOptionWithoutItsValueIsAnError) {
  // Both spellings are host options and need a value after them. An empty argument counts as a
  // value, as the table above shows, but the end of the list does not. After a switch the option
  // is not looked at, so "s --window-id" is no error.
  for (const char* option : {"-window-id", "--window-id"}) {
    const SaverCommandLine line = Parse({"--sound", option});
    ASSERT_EQ(line.mode, SaverMode::Error) << option;
    ASSERT_EQ(line.error, std::string(option) + " needs a window id") << option;
  }
}

}  // namespace
