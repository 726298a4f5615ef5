// Profiles on Windows: the current user's registry, where the framework has always kept an
// application's profile once it names a registry key. A read opens nothing for writing, so it
// never makes a key.
#include <optional>

#include "platform/win/profile.h"
#include "platform/win/windows/registry_values.h"

namespace {

// A component of a key's path: a '\' would make it name another key, and a zero byte cuts it.
bool IsKeyName(const std::string& name) {
  return !name.empty() && name.find_first_of(std::string("\\\0", 2)) == std::string::npos;
}

// Value names may hold a '\'; a zero byte would cut them, and the empty name is the key's default
// value, which is no entry of a section.
bool IsValueName(const std::string& name) { return !name.empty() && name.find('\0') == std::string::npos; }

// Software\<registry key>\<profile>\<section>, or nothing for names that cannot be a key.
std::optional<std::string> SectionKey(const ProfileName& where, const std::string& section) {
  if (!IsKeyName(where.registryKey) || !IsKeyName(where.profile) || !IsKeyName(section)) return std::nullopt;
  return "Software\\" + where.registryKey + "\\" + where.profile + "\\" + section;
}

}  // namespace

UINT ReadProfileInt(const ProfileName& where, const std::string& section, const std::string& key, int defaultValue) {
  const std::optional<std::string> path = SectionKey(where, section);
  const std::optional<std::uint32_t> value =
      path && IsValueName(key) ? registry::ReadNumber(*path, key) : std::nullopt;
  return value ? static_cast<UINT>(*value) : static_cast<UINT>(defaultValue);
}

std::string ReadProfileString(const ProfileName& where, const std::string& section, const std::string& key,
                              const std::string& defaultValue) {
  const std::optional<std::string> path = SectionKey(where, section);
  const std::optional<std::string> value = path && IsValueName(key) ? registry::ReadText(*path, key) : std::nullopt;
  return value.value_or(defaultValue);
}

BOOL StoreProfileString(const ProfileName& where, const std::string& section, const std::string& key,
                        const std::string& value) {
  const std::optional<std::string> path = SectionKey(where, section);
  if (!path || !IsValueName(key) || value.find('\0') != std::string::npos) return FALSE;
  // What is stored already is not written again (as the show's every start writes the same).
  if (registry::ReadText(*path, key) == value) return TRUE;
  return registry::WriteText(*path, key, value) ? TRUE : FALSE;
}

// The registry writes one value at a time and has no transaction for a few of them (the
// transacted registry calls are deprecated), so every name is checked first, and then each value
// that can be stored is.
BOOL StoreProfileInts(const ProfileName& where, const std::string& section, std::span<const ProfileInt> values) {
  const std::optional<std::string> path = SectionKey(where, section);
  if (!path) return FALSE;
  for (const ProfileInt& entry : values)
    if (entry.key == nullptr || !IsValueName(entry.key)) return FALSE;
  BOOL stored = TRUE;
  for (const ProfileInt& entry : values) {
    const std::uint32_t number = static_cast<std::uint32_t>(entry.value);
    if (registry::ReadNumber(*path, entry.key) == number) continue;
    if (!registry::WriteNumber(*path, entry.key, number)) stored = FALSE;
  }
  return stored;
}
