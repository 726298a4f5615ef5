/*
 * Asks the registry directly through the ANSI calls, so a test can check what is stored without
 * going through the profile code it tests. No handle outlives the function that opened it; a
 * failed call comes back as false, as nothing, or without a word.
 */
#include "registry_probe.h"

#include <windows.h>

namespace registry_probe {

bool KeyExists(const std::string& path) {
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
  RegCloseKey(key);
  return true;
}

std::optional<std::uint32_t> ValueType(const std::string& path, const std::string& name) {
  DWORD type = 0;
  // RRF_RT_ANY lets a value of whatever type through, and with no data buffer the call fetches
  // just the type.
  if (RegGetValueA(HKEY_CURRENT_USER, path.c_str(), name.c_str(), RRF_RT_ANY, &type, nullptr, nullptr) !=
      ERROR_SUCCESS)
    return std::nullopt;
  return type;
}

void PutValue(const std::string& path, const std::string& name, std::uint32_t type, const std::vector<std::uint8_t>& data) {
  HKEY key = nullptr;
  if (RegCreateKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr) !=
      ERROR_SUCCESS)
    return;
  RegSetValueExA(key, name.c_str(), 0, type, data.data(), static_cast<DWORD>(data.size()));
  RegCloseKey(key);
}

}  // namespace registry_probe
