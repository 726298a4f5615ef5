// The system profile: a profile of its own under the application's registry key.
#include <algorithm>
#include <cstring>

#include "platform/win/profile.h"

namespace {
// Empty until SetSystemProfileKey is called; until then writes return FALSE and reads give the
// default.
std::string g_systemKey;

ProfileName SystemProfile() { return {g_systemKey, "system"}; }
}  // namespace

void SetSystemProfileKey(const std::string& registryKey) { g_systemKey = registryKey; }

BOOL WriteProfileStringA(LPCSTR section, LPCSTR key, LPCSTR value) {
  if (!section || !key || !value || g_systemKey.empty()) return FALSE;
  return StoreProfileString(SystemProfile(), section, key, value);
}

DWORD GetProfileStringA(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer, DWORD size) {
  if (!buffer || size == 0) return 0;
  const std::string fallback = defaultValue ? defaultValue : "";
  // A null section or key is not looked up; it gives the default too.
  const std::string value =
      section && key && !g_systemKey.empty() ? ReadProfileString(SystemProfile(), section, key, fallback) : fallback;
  // One byte is kept for the terminator: "hello" with size 4 stores "hel" and returns 3.
  const std::size_t n = std::min<std::size_t>(value.size(), size - 1);
  std::memcpy(buffer, value.data(), n);
  buffer[n] = '\0';
  return static_cast<DWORD>(n);
}
