// The string table: a string of any bytes, read back into buffers of every size around its own.
// What comes back is the string's start, as much as fits, always ended by a NUL, and its length.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/win/resources.h"

namespace {
void Require(bool holds) {
  if (!holds) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const UINT id = data[0] | data[1] << 8;
  if (id == 0) return 0;  // names no resource: string ids start at 1
  const std::string text(reinterpret_cast<const char*>(data + 2), size - 2);
  ResourceModule module;
  module.AddString(id, text);
  for (int max : {0, 1, 2, static_cast<int>(text.size()), static_cast<int>(text.size()) + 1, static_cast<int>(text.size()) + 2}) {
    std::vector<char> buffer(static_cast<std::size_t>(max) + 1, '\x7f');
    const int length = LoadStringA(&module, id, buffer.data(), max);
    if (max <= 0) {
      Require(length == 0 && buffer[0] == '\x7f');
      continue;
    }
    const std::size_t fits = std::min(text.size(), static_cast<std::size_t>(max) - 1);
    Require(length == static_cast<int>(fits));
    Require(std::memcmp(buffer.data(), text.data(), fits) == 0 && buffer[fits] == '\0');
    Require(buffer[static_cast<std::size_t>(max)] == '\x7f');  // nothing past the buffer
  }
  char none[4] = "abc";
  Require(LoadStringA(&module, id ^ 1, none, sizeof none) == 0 && none[0] == '\0');
  return 0;
}
