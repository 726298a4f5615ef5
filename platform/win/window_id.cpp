/*
 * Turns the text of a window id into a 32-bit number, refusing anything but a whole, nonzero value
 * in range.
 */
#include "platform/win/window_id.h"

namespace {

int DigitValue(char c, int base) {
  int value = base;
  if (c >= '0' && c <= '9') value = c - '0';
  if (c >= 'a' && c <= 'f') value = c - 'a' + 10;
  if (c >= 'A' && c <= 'F') value = c - 'A' + 10;
  return value < base ? value : -1;
}

}  // namespace

std::optional<std::uint32_t> ParseWindowId(std::string_view text) {
  int base = 10;
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    base = 16;
    text.remove_prefix(2);
  }
  if (text.empty()) return std::nullopt;
  std::uint64_t id = 0;
  for (char c : text) {
    const int digit = DigitValue(c, base);
    if (digit < 0) return std::nullopt;
    id = id * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(digit);
    // Checked after each digit, so id enters the next multiplication below 2^32 and the 64-bit
    // result cannot wrap, however long the text.
    if (id > UINT32_MAX) return std::nullopt;
  }
  if (id == 0) return std::nullopt;
  return static_cast<std::uint32_t>(id);
}
