// Values in the current user's registry, for the profile. Keys are paths under HKEY_CURRENT_USER
// (components joined by '\'); names, paths and texts are UTF-8. This header names nothing of the
// system's headers nor of the window system's, so that both sides of the profile can include it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace registry {

// Only a value of the form asked for is read: a REG_DWORD as a number, a REG_SZ as a text. A key
// that is missing is not made.
std::optional<std::uint32_t> ReadNumber(const std::string& keyPath, const std::string& name);
std::optional<std::string> ReadText(const std::string& keyPath, const std::string& name);
// The key and those above it are made when missing. False when the value was not stored.
bool WriteNumber(const std::string& keyPath, const std::string& name, std::uint32_t value);
bool WriteText(const std::string& keyPath, const std::string& name, const std::string& text);

}  // namespace registry
