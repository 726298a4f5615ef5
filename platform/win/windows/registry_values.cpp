// The current user's registry through the system's wide-character calls.
#include "platform/win/windows/registry_values.h"

#include <windows.h>

#include <vector>

namespace registry {
namespace {

// UTF-8 to UTF-16; nothing for bytes that are no UTF-8, so that a name is never stored changed.
std::optional<std::wstring> Wide(const std::string& text) {
  if (text.empty()) return std::wstring();
  const int length = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), static_cast<int>(text.size()),
                                         nullptr, 0);
  if (length <= 0) return std::nullopt;
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), static_cast<int>(text.size()), wide.data(), length);
  return wide;
}

std::string Narrow(const std::wstring& wide) {
  if (wide.empty()) return std::string();
  const int length =
      WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr);
  if (length <= 0) return std::string();
  std::string text(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), text.data(), length, nullptr, nullptr);
  return text;
}

// The key for setting values, made with those above it when missing; closed with the object.
class WritableKey {
 public:
  explicit WritableKey(const std::wstring& path) {
    if (RegCreateKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                        KEY_SET_VALUE, nullptr, &key_, nullptr) != ERROR_SUCCESS)
      key_ = nullptr;
  }
  ~WritableKey() {
    if (key_ != nullptr) RegCloseKey(key_);
  }
  WritableKey(const WritableKey&) = delete;
  WritableKey& operator=(const WritableKey&) = delete;

  bool Set(const std::wstring& name, DWORD type, const void* data, DWORD size) const {
    return key_ != nullptr &&
           RegSetValueExW(key_, name.c_str(), 0, type, static_cast<const BYTE*>(data), size) == ERROR_SUCCESS;
  }

 private:
  HKEY key_ = nullptr;
};

}  // namespace

// RegGetValueW opens the key for reading only, so a read makes no key, and with RRF_RT_REG_*
// it refuses a value of another type.
std::optional<std::uint32_t> ReadNumber(const std::string& keyPath, const std::string& name) {
  const std::optional<std::wstring> path = Wide(keyPath), value = Wide(name);
  if (!path || !value) return std::nullopt;
  DWORD number = 0;
  DWORD size = sizeof number;
  if (RegGetValueW(HKEY_CURRENT_USER, path->c_str(), value->c_str(), RRF_RT_REG_DWORD, nullptr, &number, &size) !=
      ERROR_SUCCESS)
    return std::nullopt;
  return number;
}

std::optional<std::string> ReadText(const std::string& keyPath, const std::string& name) {
  const std::optional<std::wstring> path = Wide(keyPath), value = Wide(name);
  if (!path || !value) return std::nullopt;
  // The value may grow between asking for its size and reading it; then ask again.
  for (int attempt = 0; attempt < 4; ++attempt) {
    DWORD size = 0;
    if (RegGetValueW(HKEY_CURRENT_USER, path->c_str(), value->c_str(), RRF_RT_REG_SZ, nullptr, nullptr, &size) !=
        ERROR_SUCCESS)
      return std::nullopt;
    std::vector<wchar_t> text(size / sizeof(wchar_t) + 1, L'\0');
    DWORD got = static_cast<DWORD>(text.size() * sizeof(wchar_t));
    const LONG result =
        RegGetValueW(HKEY_CURRENT_USER, path->c_str(), value->c_str(), RRF_RT_REG_SZ, nullptr, text.data(), &got);
    if (result == ERROR_MORE_DATA) continue;
    if (result != ERROR_SUCCESS) return std::nullopt;
    // RegGetValueW ends the text with a zero of its own, which `got` counts.
    std::wstring wide(text.data(), got / sizeof(wchar_t));
    while (!wide.empty() && wide.back() == L'\0') wide.pop_back();
    return Narrow(wide);
  }
  return std::nullopt;
}

bool WriteNumber(const std::string& keyPath, const std::string& name, std::uint32_t value) {
  const std::optional<std::wstring> path = Wide(keyPath), valueName = Wide(name);
  if (!path || !valueName) return false;
  const DWORD number = value;
  return WritableKey(*path).Set(*valueName, REG_DWORD, &number, sizeof number);
}

bool WriteText(const std::string& keyPath, const std::string& name, const std::string& text) {
  const std::optional<std::wstring> path = Wide(keyPath), valueName = Wide(name), wide = Wide(text);
  if (!path || !valueName || !wide) return false;
  // A REG_SZ holds its terminating zero.
  const DWORD size = static_cast<DWORD>((wide->size() + 1) * sizeof(wchar_t));
  return WritableKey(*path).Set(*valueName, REG_SZ, wide->c_str(), size);
}

}  // namespace registry
