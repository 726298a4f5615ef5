#include <windows.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "tests/support/config_home.h"

namespace {

constexpr wchar_t kScratchParent[] = L"Software\\Flarnex Tests";

std::string Narrow(const wchar_t* wide) {
  const int length = WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
  if (length <= 1) return std::string();
  std::string text(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide, -1, text.data(), length, nullptr, nullptr);
  text.resize(static_cast<std::size_t>(length - 1));
  return text;
}

std::wstring ScratchName(const std::string& root) { return std::wstring(root.begin(), root.end()); }

// The values of one section, sorted by name, since the order of enumeration is the system's.
void ListValues(HKEY section, std::string& text) {
  std::vector<std::string> lines;
  for (DWORD i = 0;; ++i) {
    wchar_t name[256];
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
  const LONG overridden = RegOverridePredefKey(HKEY_CURRENT_USER, scratch);
  RegCloseKey(scratch);
  if (overridden != ERROR_SUCCESS) throw std::runtime_error("HKEY_CURRENT_USER cannot be redirected");
}

TempConfigHome::~TempConfigHome() {
  RegOverridePredefKey(HKEY_CURRENT_USER, nullptr);
  HKEY parent = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, kScratchParent, 0, KEY_ALL_ACCESS, &parent) != ERROR_SUCCESS) return;
  RegDeleteTreeW(parent, ScratchName(root_).c_str());
  // The parent stays: another test program may be making its own key in it at this moment.
  RegCloseKey(parent);
}

std::string TempConfigHome::SettingsText() const {
  HKEY profile = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\Flarnex Screen Saver\\Flarnex", 0, KEY_READ, &profile) !=
      ERROR_SUCCESS)
    return std::string();
  std::string text;
  for (DWORD i = 0;; ++i) {
    wchar_t name[256];
    DWORD nameLength = 256;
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
