// Profiles on POSIX systems: one ini file per profile in the registry key's configuration folder.
#include "platform/win/posix/ini_profile.h"
#include "platform/win/profile.h"

namespace {
// Worked out afresh on each call; when no configuration folder is found it is empty, and then
// reads give the default and writes return FALSE.
std::string FileOf(const ProfileName& where) { return ProfilePath(where.registryKey, where.profile); }
}  // namespace

UINT ReadProfileInt(const ProfileName& where, const std::string& section, const std::string& key, int defaultValue) {
  // A number too large for int also gives defaultValue; a stored -1 comes back as the largest
  // UINT.
  return ProfileGetInt(FileOf(where), section, key, defaultValue);
}

std::string ReadProfileString(const ProfileName& where, const std::string& section, const std::string& key,
                              const std::string& defaultValue) {
  return ProfileGetString(FileOf(where), section, key, defaultValue);
}

BOOL StoreProfileString(const ProfileName& where, const std::string& section, const std::string& key,
                        const std::string& value) {
  return ProfileWriteString(FileOf(where), section, key, value);
}

BOOL StoreProfileInts(const ProfileName& where, const std::string& section, std::span<const ProfileInt> values) {
  // Keys and values are all checked before the file is touched.
  return ProfileWriteInts(FileOf(where), section, values);
}
