/*
 * Redirects the settings by pointing XDG_CONFIG_HOME at a new folder under /tmp for the life of
 * the object. The other methods work on the one ini file inside it, which exists only once
 * something has stored it.
 */
#include <stdlib.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "tests/support/config_home.h"

TempConfigHome::TempConfigHome() {
  char pattern[] = "/tmp/flarnex-config-XXXXXX";
  if (mkdtemp(pattern) == nullptr) throw std::runtime_error("no temporary settings folder");
  root_ = pattern;
  // Copied before setenv replaces it; an unset variable leaves saved_ empty, so the destructor
  // unsets it again.
  if (const char* old = getenv("XDG_CONFIG_HOME")) saved_ = old;
  setenv("XDG_CONFIG_HOME", root_.c_str(), 1);
}

TempConfigHome::~TempConfigHome() {
  if (saved_) {
    setenv("XDG_CONFIG_HOME", saved_->c_str(), 1);
  } else {
    unsetenv("XDG_CONFIG_HOME");
  }
  // The error code overload keeps a failed removal from throwing out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(root_, ignored);
}

std::filesystem::path TempConfigHome::SettingsFile() const {
  return std::filesystem::path(root_) / "Flarnex Screen Saver" / "Flarnex.ini";
}

void TempConfigHome::StoreSettings(const std::string& text) const {
  std::filesystem::create_directories(SettingsFile().parent_path());
  std::ofstream(SettingsFile(), std::ios::binary | std::ios::trunc) << text;
}

void TempConfigHome::RemoveSettings() const { std::filesystem::remove(SettingsFile()); }

std::string TempConfigHome::SettingsText() const {
  // A missing file leaves the stream unreadable and the text empty.
  std::ifstream in(SettingsFile());
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}
