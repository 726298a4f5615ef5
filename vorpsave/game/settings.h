// The saver's settings: where the application's profile keeps them, and what they are for a run of
// the show. The settings dialog shows and stores two of them (the pace is only read); the program
// reads them once when it starts, with what its command line sets for that run over them, and
// hands them to the show and the display; the render tool and the tests fill them themselves.
#pragma once

#include "platform/ddraw/frame_pace.h"
#include "platform/framework/winapp.h"
#include "platform/win/wintypes.h"

namespace settings_keys {
inline constexpr const char* kSection = "Settings";
inline constexpr const char* kHighDetail = "High Detail";
inline constexpr const char* kSound = "Sound";
// Read only (the dialog keeps its two boxes): "smooth" shows a new frame on every refresh,
// anything else keeps the classic pace.
inline constexpr const char* kPace = "Pace";
inline constexpr const char* kSmoothPace = "smooth";

// A stored switch is on only as the dialog writes it, 1. Any other number (-1 or 2, written by
// hand) is off, as anything that is no number is, so that the dialog's box and the show agree.
inline bool IsOn(unsigned value) { return value == 1; }
}  // namespace settings_keys

struct SaverSettings {
  BOOL sound = FALSE;
  BOOL highDetail = FALSE;
  FramePace pace = FramePace::kClassic;
};

// As the profile holds them; sound and high detail off until changed, the classic pace unless it
// says smooth.
SaverSettings ReadStoredSettings(CWinApp& app);
