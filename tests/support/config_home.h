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
  // On POSIX: the saver's own settings file under its registry key.
  std::filesystem::path SettingsFile() const;

 private:
  std::string root_;
  std::optional<std::string> saved_;
};
