/*
 * Redirects HKEY_CURRENT_USER for this process to a scratch key, so that code using the ordinary
 * registry calls reads and writes there. StoreSettings and SettingsText translate between ini-like
 * text and the section keys below the profile key, and both go through the redirected root. The
 * destructor lifts the redirection and deletes the scratch tree. Text is UTF-8 on the outside and
 * UTF-16 in the registry calls.
 */
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "tests/support/config_home.h"

namespace {

constexpr wchar_t kScratchParent[] = L"Software\\Flarnex Tests";
constexpr wchar_t kProfile[] = L"Software\\Flarnex Screen Saver\\Flarnex";

// The length of -1 makes the count include the terminator: "abc" gives 4, and the last resize cuts
// it back to 3. A count of 1 is an empty text and 0 a failed conversion; both give an empty
// result.
std::wstring Wide(const std::string& text) {
  const int length = MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, nullptr, 0);
  if (length <= 1) return std::wstring();
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, wide.data(), length);
  wide.resize(static_cast<std::size_t>(length - 1));
  return wide;
}

// A whole decimal number that fits 32 bits, with a sign or none.
std::optional<DWORD> Number(const std::string& text) {
  std::size_t digits = text.starts_with('+') || text.starts_with('-') ? 1 : 0;
  // An empty text and a lone sign have no digits. The limit of 12 characters keeps std::stoll from
  // overflowing, while the longest number in range, "-2147483648", has only 11.
  if (digits == text.size() || text.size() > 12) return std::nullopt;
  for (std::size_t i = digits; i < text.size(); ++i)
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
  const long long value = std::stoll(text);
  // The range joins the signed and the unsigned 32-bit one. "-1" becomes 0xFFFFFFFF, which
  // SettingsText later shows as 4294967295.
  if (value < INT32_MIN || value > UINT32_MAX) return std::nullopt;
  return static_cast<DWORD>(value);
}

std::string Narrow(const wchar_t* wide) {
  const int length = WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
  if (length <= 1) return std::string();
  std::string text(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide, -1, text.data(), length, nullptr, nullptr);
  text.resize(static_cast<std::size_t>(length - 1));
  return text;
}

// Widening character by character is enough here, since root_ holds only the digits of the process
// number.
std::wstring ScratchName(const std::string& root) { return std::wstring(root.begin(), root.end()); }

// The values of one section, sorted by name, since the order of enumeration is the system's.
void ListValues(HKEY section, std::string& text) {
  std::vector<std::string> lines;
  for (DWORD i = 0;; ++i) {
    wchar_t name[256];
    // Set anew in each pass, as is the data size, because the call replaces the capacity with the
    // length it found.
    DWORD nameLength = 256;
    DWORD type = 0;
    BYTE data[1024];
    DWORD size = sizeof data;
    if (RegEnumValueW(section, i, name, &nameLength, nullptr, &type, data, &size) != ERROR_SUCCESS) break;
    std::string line = Narrow(name);
    if (type == REG_DWORD && size == sizeof(DWORD)) {
      DWORD number = 0;
      memcpy(&number, data, sizeof number);
      line += "=" + std::to_string(number) + "\n";
    } else if (type == REG_SZ) {
      // One character more than the data holds, since a registry string may be stored without its
      // terminator.
      std::vector<wchar_t> chars(size / sizeof(wchar_t) + 1, L'\0');
      memcpy(chars.data(), data, size);
      line += "=" + Narrow(chars.data()) + "\n";
    } else {
      line += ":" + std::to_string(type) + "\n";
    }
    lines.push_back(line);
  }
  std::sort(lines.begin(), lines.end());
  for (const std::string& line : lines) text += line;
}

}  // namespace

// The scratch key lives beside the real settings under the real HKEY_CURRENT_USER, named for the
// process, so that test programs running side by side in one prefix never meet.
TempConfigHome::TempConfigHome() {
  root_ = std::to_string(GetCurrentProcessId());
  const std::wstring path = std::wstring(kScratchParent) + L"\\" + ScratchName(root_);
  HKEY scratch = nullptr;
  if (RegCreateKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr,
                      &scratch, nullptr) != ERROR_SUCCESS)
    throw std::runtime_error("no scratch registry key");
  // The system keeps its own reference to the new root, so the handle can be closed straight away.
  const LONG overridden = RegOverridePredefKey(HKEY_CURRENT_USER, scratch);
  RegCloseKey(scratch);
  if (overridden != ERROR_SUCCESS) throw std::runtime_error("HKEY_CURRENT_USER cannot be redirected");
}

TempConfigHome::~TempConfigHome() {
  // Lifted first: while the redirection stands, the parent's path below would be looked up inside
  // the scratch key itself.
  RegOverridePredefKey(HKEY_CURRENT_USER, nullptr);
  HKEY parent = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, kScratchParent, 0, KEY_ALL_ACCESS, &parent) != ERROR_SUCCESS) return;
  RegDeleteTreeW(parent, ScratchName(root_).c_str());
  // The parent stays: another test program may be making its own key in it at this moment.
  RegCloseKey(parent);
}

// Deletes the profile key with all its sections; when there is none the call merely fails, and the
// result is not looked at.
void TempConfigHome::RemoveSettings() const { RegDeleteTreeW(HKEY_CURRENT_USER, kProfile); }

void TempConfigHome::StoreSettings(const std::string& text) const {
  // Old sections go first, so the text replaces the settings and is not merged into them.
  RemoveSettings();
  std::istringstream lines(text);
  std::string line, section;
  while (std::getline(lines, line)) {
    if (line.starts_with('[') && line.ends_with(']')) {
      section = line.substr(1, line.size() - 2);
      continue;
    }
    const std::size_t equals = line.find('=');
    // Lines before the first section and lines without an equals sign are passed over.
    if (section.empty() || equals == std::string::npos) continue;
    const std::wstring key = std::wstring(kProfile) + L"\\" + Wide(section);
    const std::wstring name = Wide(line.substr(0, equals));
    // Split at the first equals sign: "a=b=c" stores the value "b=c" under the name "a".
    const std::string value = line.substr(equals + 1);
    if (const std::optional<DWORD> number = Number(value)) {
      // RegSetKeyValueW makes the section's key when it is not there yet, so no separate creation
      // is needed.
      RegSetKeyValueW(HKEY_CURRENT_USER, key.c_str(), name.c_str(), REG_DWORD, &*number, sizeof *number);
    } else {
      const std::wstring wide = Wide(value);
      // The size is in bytes and counts the terminator: "abc" is stored as 8 bytes.
      RegSetKeyValueW(HKEY_CURRENT_USER, key.c_str(), name.c_str(), REG_SZ, wide.c_str(),
                      static_cast<DWORD>((wide.size() + 1) * sizeof(wchar_t)));
    }
  }
}

std::string TempConfigHome::SettingsText() const {
  HKEY profile = nullptr;
  // No profile key, as after RemoveSettings, reads as empty text.
  if (RegOpenKeyExW(HKEY_CURRENT_USER, kProfile, 0, KEY_READ, &profile) !=
      ERROR_SUCCESS)
    return std::string();
  std::string text;
  for (DWORD i = 0;; ++i) {
    wchar_t name[256];
    DWORD nameLength = 256;
    // Sections come in the order the system lists them; only the values inside each are sorted.
    if (RegEnumKeyExW(profile, i, name, &nameLength, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
    HKEY section = nullptr;
    if (RegOpenKeyExW(profile, name, 0, KEY_READ, &section) != ERROR_SUCCESS) continue;
    text += "[" + Narrow(name) + "]\n";
    ListValues(section, text);
    RegCloseKey(section);
  }
  RegCloseKey(profile);
  return text;
}
