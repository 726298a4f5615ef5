/*
 * Turns the profile's stored values into a SaverSettings, a missing switch reading as 0 and so as
 * off.
 */
#include "vorpsave/game/settings.h"

#include <string>

#include "platform/win/strings.h"

SaverSettings ReadStoredSettings(CWinApp& app) {
  using namespace settings_keys;
  SaverSettings settings;
  settings.sound = IsOn(app.GetProfileInt(kSection, kSound, 0)) ? TRUE : FALSE;
  settings.highDetail = IsOn(app.GetProfileInt(kSection, kHighDetail, 0)) ? TRUE : FALSE;
  const std::string pace = app.GetProfileString(kSection, kPace);
  // Case does not matter: "SMOOTH" matches too.
  settings.pace = lstrcmpiA(pace.c_str(), kSmoothPace) == 0 ? FramePace::kSmooth : FramePace::kClassic;
  return settings;
}
