// Where the saver keeps its two settings in the application's profile. The settings dialog
// writes them and the show reads them, so both spell them from here.
#pragma once

namespace settings_keys {
inline constexpr const char* kSection = "Settings";
inline constexpr const char* kHighDetail = "High Detail";
inline constexpr const char* kSound = "Sound";
}  // namespace settings_keys
