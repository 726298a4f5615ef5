// A settings store of the test's own: while the object lives, the profiles that the program keeps
// go to a fresh place, so nothing a test stores reaches the user's real settings. On POSIX systems
// XDG_CONFIG_HOME names a temporary folder; on Windows a scratch key stands in for
// HKEY_CURRENT_USER. The place goes, and the old one comes back, when the object does.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

class TempConfigHome {
 public:
  TempConfigHome();
  ~TempConfigHome();
  TempConfigHome(const TempConfigHome&) = delete;
  TempConfigHome& operator=(const TempConfigHome&) = delete;

  // What the saver's own profile holds, as text. On POSIX its ini file as it stands (empty when
  // there is none); on Windows every section of its registry key as "[Section]" and then its
  // values sorted by name as "name=value" lines, numbers in decimal and a value of another type as
  // "name:<type>".
  std::string SettingsText() const;
  // Puts these settings in place of what the saver's own profile held, as a user (or an older
  // version) may have left them: on POSIX the file's text as it stands; on Windows each
  // "name=value" line under a "[Section]" line as a value of that section's key, a whole decimal
  // number (with a sign or none) as a REG_DWORD of its 32 bits and anything else as a REG_SZ.
  void StoreSettings(const std::string& text) const;
  // Takes the saver's own profile away.
  void RemoveSettings() const;
  // On POSIX: the saver's own settings file under its registry key.
  std::filesystem::path SettingsFile() const;

 private:
  std::string root_;
  std::optional<std::string> saved_;
};
