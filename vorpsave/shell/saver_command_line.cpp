#include "vorpsave/shell/saver_command_line.h"

#include <charconv>
#include <cstring>

#include "platform/win/strings.h"

namespace {

bool Is(const char* argument, const char* option) { return std::strcmp(argument, option) == 0; }

// "-name" or "--name": hosts write their own options with one dash.
bool IsHostOption(const char* argument, const char* name) {
  return argument[0] == '-' && (Is(argument + 1, name) || (argument[1] == '-' && Is(argument + 2, name)));
}

// The switch `letter` alone, or followed by ':' and a value ("/c:1234"), which `value` gets.
bool MatchSwitchWithValue(const char* argument, const char* letter, std::optional<std::string>& value) {
  const char* colon = std::strchr(argument, ':');
  if (colon == nullptr) return MatchSwitch(argument, letter);
  if (!MatchSwitch(std::string(argument, colon).c_str(), letter)) return false;
  value = std::string(colon + 1);
  return true;
}

// A system window handle as Windows writes it on a command line: a decimal number other than 0;
// anything else is no window (0).
std::uintptr_t DecimalWindow(const std::optional<std::string>& text) {
  if (!text || text->empty()) return 0;
  std::uintptr_t window = 0;
  const char* end = text->data() + text->size();
  const auto [stop, error] = std::from_chars(text->data(), end, window);
  return error == std::errc() && stop == end ? window : 0;
}

}  // namespace

BOOL MatchSwitch(LPCSTR argument, LPCSTR letter) {
  if (argument == nullptr) {
    return FALSE;
  }
  if (*argument == '-' || *argument == '/') {
    ++argument;
  }
  return lstrcmpiA(argument, letter) == 0;
}

SaverCommandLine ParseSaverCommandLine(int argc, const char* const* argv) {
  SaverCommandLine line;
  // --help and --version count wherever they stand, the switch and what follows it included.
  for (int i = 1; i < argc; ++i) {
    if (Is(argv[i], "--help")) line.mode = SaverMode::Help;
    if (Is(argv[i], "--version")) line.mode = SaverMode::Version;
    if (line.mode != SaverMode::Settings) return line;
  }
  // -root, -window-id, --background or --window: the show, unless the switch says otherwise
  bool show = false;
  const char* switchArgument = nullptr;
  int switchIndex = 0;
  for (int i = 1; i < argc && switchArgument == nullptr; ++i) {
    const char* a = argv[i];
    if (IsHostOption(a, "root")) {
      show = true;
    } else if (IsHostOption(a, "window-id")) {
      if (i + 1 >= argc) {
        line.mode = SaverMode::Error;
        line.error = std::string(a) + " needs a window id";
        return line;
      }
      line.windowId = argv[++i];
      show = true;
    } else if (Is(a, "--background")) {
      line.background = true;
      show = true;
    } else if (Is(a, "--window")) {
      line.framed = true;
      show = true;
    } else if (Is(a, "--sound") || Is(a, "--no-sound")) {
      line.sound = Is(a, "--sound");
    } else if (Is(a, "--high-detail") || Is(a, "--low-detail")) {
      line.highDetail = Is(a, "--high-detail");
    } else if (Is(a, "--smooth") || Is(a, "--classic")) {
      line.pace = Is(a, "--smooth") ? FramePace::kSmooth : FramePace::kClassic;
    } else {
      switchArgument = a;
      switchIndex = i;
    }
  }
  // The window after the switch: written on to it after a ':', else the next argument.
  std::optional<std::string> window;
  const auto windowAfterSwitch = [&] {
    if (!window && switchIndex + 1 < argc) window = argv[switchIndex + 1];
    return window;
  };
  if (switchArgument == nullptr) {
    line.mode = show ? SaverMode::Show : SaverMode::Settings;
  } else if (MatchSwitch(switchArgument, "s")) {
    line.mode = SaverMode::Show;
  } else if (MatchSwitchWithValue(switchArgument, "c", window)) {
    line.mode = SaverMode::Settings;
    // An owner that is no window leaves the dialog on its own rather than not showing it.
    line.ownerWindow = DecimalWindow(windowAfterSwitch());
  } else if (MatchSwitchWithValue(switchArgument, "p", window)) {
    line.windowId = windowAfterSwitch();
    if (!line.windowId) {
      line.mode = SaverMode::Error;
      line.error = std::string(switchArgument) + " needs a window id";
      return line;
    }
    line.mode = SaverMode::Show;
    line.preview = true;
  } else {
    // /a, the password change that only old systems asked a saver for, among them.
    line.mode = SaverMode::Nothing;
  }
  return line;
}

const char* SaverUsage() {
  return "Usage: flarnex [OPTION]... [s | c [WINDOW] | p WINDOW]\n"
         "The Flarnex Screen Saver.\n"
         "\n"
         "  s, /s, -s               run the show full screen on the primary monitor, with the\n"
         "                          other monitors black\n"
         "  c, /c, -c, or nothing   open the settings dialog; /c:WINDOW or /c WINDOW makes it\n"
         "                          belong to that window (a decimal window id)\n"
         "  p WINDOW, /p:WINDOW     run the show silent in the window WINDOW, a preview\n"
         "  a, /a                   end at once (a password change, which the saver has not)\n"
         "  -root, --root           run the show; under XScreenSaver in the window it names\n"
         "  -window-id ID, --window-id ID\n"
         "                          run the show in the X window ID (decimal or 0x hexadecimal)\n"
         "  --background            run the show as a Wayland screen locker's background: on\n"
         "                          the background layer of the output the locker gives, silent\n"
         "                          unless --sound, ended by the locker and not by input\n"
         "  --window                run the show in an ordinary window (640 x 480 to start,\n"
         "                          resizable); input does not end it, closing it or Escape does\n"
         "  --sound, --no-sound     play the sounds or not, for this run only\n"
         "  --high-detail, --low-detail\n"
         "                          draw the background in high or low detail, for this run only\n"
         "  --smooth, --classic     a new picture on every refresh of the screen, or at the\n"
         "                          classic pace of about 35 a second, for this run only\n"
         "  --help                  show this help and end\n"
         "  --version               show the version and end\n"
         "\n"
         "Any other argument ends the program at once. The settings (Sound, High Detail; both off\n"
         "until changed) live in ${XDG_CONFIG_HOME:-$HOME/.config}/Flarnex Screen Saver/Flarnex.ini;\n"
         "Pace=smooth in its [Settings] section chooses the smooth pace.\n";
}
