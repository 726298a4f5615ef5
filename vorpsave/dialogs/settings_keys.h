// Where the saver keeps its settings in the application's profile. The settings dialog
// writes them and the show reads them, so both spell them from here.
#pragma once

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
