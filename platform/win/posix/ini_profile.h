// Profiles in ini files: settings kept in small ini files, one per application, in the program's
// own folder under the user's configuration folder. That folder counts only when it is a real folder (no
// link) of the user's own; folders are made 0700 whatever the umask. Files are replaced whole (a
// temporary file renamed over the old one, with the old one's permissions), so a crash never
// leaves half a file; a temporary file that a crash left behind is removed by the next
// replacement. A file that is a link is stored through the link. Lines that are no ini lines are
// kept as they stand. A file that cannot be read whole (no permission, over 1 MiB, no regular
// file) or holds control bytes reads as if empty and is never replaced: writes to it fail.
// Reading never changes a file, and neither does writing a value that is stored already.
#pragma once

#include <span>
#include <string>

#include "platform/win/profile.h"
#include "platform/win/wintypes.h"

// ${XDG_CONFIG_HOME:-$HOME/.config}/<registryKey>. XDG_CONFIG_HOME and HOME count only when
// absolute; without an absolute HOME the password database's home folder is used.
std::string ProfileFolder(const std::string& registryKey);
// <folder>/<appName>.ini
std::string ProfilePath(const std::string& registryKey, const std::string& appName);

// Sections and keys are compared without regard to ASCII case. A value that is missing or not
// a whole decimal number reads as the default.
UINT ProfileGetInt(const std::string& path, const std::string& section, const std::string& key,
                   int defaultValue);
std::string ProfileGetString(const std::string& path, const std::string& section,
                             const std::string& key, const std::string& defaultValue);
// Creates the folder when it is missing and keeps every other line. FALSE when the file could not
// be replaced or may not be (above), or for a section, key or value that the format cannot keep
// as it is (control characters, blanks around it, a key with '=', a section with ']'); the file
// is then unchanged.
BOOL ProfileWriteInt(const std::string& path, const std::string& section, const std::string& key,
                     int value);
BOOL ProfileWriteString(const std::string& path, const std::string& section,
                        const std::string& key, const std::string& value);
// Several keys of one section in one replacement of the file: all of them are stored, or none.
BOOL ProfileWriteInts(const std::string& path, const std::string& section, std::span<const ProfileInt> values);
