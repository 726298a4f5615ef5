// Profiles: an application's settings, kept under the registry key that it names
// (CWinApp::SetRegistryKey) in a profile named after it, section by section. Where they are is the
// system's own: in an ini file in the user's configuration folder on POSIX systems
// (posix/ini_profile.h), in the current user's registry on Windows, under
// HKEY_CURRENT_USER\Software\<registry key>\<profile>\<section>, numbers as REG_DWORD and texts
// as REG_SZ. Sections and keys are compared without regard to ASCII case. Reading never changes
// what is stored, and neither does writing a value that is stored already.
#pragma once

#include <span>
#include <string>

#include "platform/win/wintypes.h"

// One profile: the application's registry key and the profile's name in it (its title).
struct ProfileName {
  std::string registryKey;
  std::string profile;
};

struct ProfileInt {
  const char* key;
  int value;
};

// A value that is missing, or held in another form than asked for (a text where a number is
// asked for, or the other way round), reads as the default.
UINT ReadProfileInt(const ProfileName& where, const std::string& section, const std::string& key, int defaultValue);
std::string ReadProfileString(const ProfileName& where, const std::string& section, const std::string& key,
                              const std::string& defaultValue);
// FALSE when the value was not stored: the store could not be written, or it cannot hold the
// name or the value as it is (the ini file refuses control characters, blanks around a value, a
// key with '=' and a section with ']'; the registry a name with '\', which would name another key).
BOOL StoreProfileString(const ProfileName& where, const std::string& section, const std::string& key,
                        const std::string& value);
// Several numbers of one section. The ini file stores all of them in one replacement of the file,
// or none. The registry has no such write: what can be stored is, and FALSE says that a value was
// not; names that it cannot hold are refused before any value is written.
BOOL StoreProfileInts(const ProfileName& where, const std::string& section, std::span<const ProfileInt> values);

// The system profile, which the program writes for libraries that may read it. It is kept under
// the registry key that the application names (SetRegistryKey does) as the profile "system", so
// the program writes nothing outside its own settings; before a key is named, nothing is written.
void SetSystemProfileKey(const std::string& registryKey);
BOOL WriteProfileStringA(LPCSTR section, LPCSTR key, LPCSTR value);
// Copies the value (or the default) into the buffer, cut to fit; returns its length.
DWORD GetProfileStringA(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer, DWORD size);
