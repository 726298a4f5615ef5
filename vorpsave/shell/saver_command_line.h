// The saver's command line: its own switch (s, c, p, a or nothing, with one '-' or '/' before the
// letter) and, beside it, the options a screen-saver host on Linux passes to its hacks.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/ddraw/frame_pace.h"
#include "platform/win/wintypes.h"

enum class SaverMode {
  Settings,  // the settings dialog
  Show,      // the show, full screen or in the window a host lends
  Nothing,   // an argument the saver does not know, or /a: end at once, showing nothing
  Help,      // usage on stdout
  Version,   // the version on stdout
  Error,     // an option without its value: `error` says which (a bad window id is found when
             // the window is looked up)
};

struct SaverCommandLine {
  SaverMode mode = SaverMode::Settings;
  // The window a host lends on the command line, if it names one; an empty text is named too, and
  // is no window id.
  std::optional<std::string> windowId;
  bool preview = false;            // /p: the window lent is the Screen Saver Settings' preview
  // /c:HWND or /c HWND: the window (a decimal system handle) the settings dialog belongs to; 0
  // for none.
  std::uintptr_t ownerWindow = 0;
  bool background = false;         // --background: a screen locker's background on Wayland
  bool framed = false;             // --window: the show in an ordinary window
  std::optional<bool> sound;       // --sound / --no-sound, this run only
  std::optional<bool> highDetail;  // --high-detail / --low-detail, this run only
  std::optional<FramePace> pace;   // --smooth / --classic, this run only
  std::string error;               // one line, without the program's name
};

// The options come before the switch; the first argument that is no option is the switch, and
// what follows it is not looked at, as the saver always did, but for the window that Windows'
// Screen Saver Settings name after p (the preview's, required) and c (the owner of the dialog,
// when it is a decimal number), either as the next argument or after a ':' ("/p 1234",
// "/c:1234"). a (the password change of old systems) ends at once. Without a switch, -root,
// -window-id, --background and --window run the show. The first two are also taken with one dash,
// as hosts write them. --help and --version, anywhere, win over everything else.
SaverCommandLine ParseSaverCommandLine(int argc, const char* const* argv);

// Whether `argument` is the switch `letter`: one leading '-' or '/' is allowed, then the rest
// must be the letter alone, in either case.
BOOL MatchSwitch(LPCSTR argument, LPCSTR letter);

// What --help prints.
const char* SaverUsage();
