// A settings folder of the test's own: while the object lives, XDG_CONFIG_HOME names a fresh
// temporary folder, so nothing a test stores reaches the user's real settings. The folder goes,
// and the variable is given back its old value, when the object does.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>

class TempConfigHome {
 public:
  TempConfigHome() {
    char pattern[] = "/tmp/flarnex-config-XXXXXX";
    if (mkdtemp(pattern) == nullptr) throw std::runtime_error("no temporary settings folder");
    root_ = pattern;
    if (const char* old = getenv("XDG_CONFIG_HOME")) saved_ = old;
    setenv("XDG_CONFIG_HOME", root_.c_str(), 1);
  }
  ~TempConfigHome() {
    if (saved_) {
      setenv("XDG_CONFIG_HOME", saved_->c_str(), 1);
    } else {
      unsetenv("XDG_CONFIG_HOME");
    }
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }
  TempConfigHome(const TempConfigHome&) = delete;
  TempConfigHome& operator=(const TempConfigHome&) = delete;

  // The saver's own settings file under its registry key.
  std::filesystem::path SettingsFile() const { return root_ / "Flarnex Screen Saver" / "Flarnex.ini"; }
  // The settings file's text; empty when there is no file.
  std::string SettingsText() const {
    std::ifstream in(SettingsFile());
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

 private:
  std::filesystem::path root_;
  std::optional<std::string> saved_;
};
