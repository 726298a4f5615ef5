// A look into the current user's registry from the side of the system, for tests that check what
// the profile stored there. Paths are under HKEY_CURRENT_USER; this header names nothing of the
// system's headers nor of the window system's.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace registry_probe {

bool KeyExists(const std::string& path);
// The value's type (REG_SZ 1, REG_BINARY 3, REG_DWORD 4, ...), or nothing when it is missing.
std::optional<std::uint32_t> ValueType(const std::string& path, const std::string& name);
// Sets a value of any type, making the key when missing.
void PutValue(const std::string& path, const std::string& name, std::uint32_t type, const std::vector<std::uint8_t>& data);

constexpr std::uint32_t kText = 1, kBinary = 3, kNumber = 4;

}  // namespace registry_probe
