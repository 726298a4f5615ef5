// The window id a screen-saver host lends in XSCREENSAVER_WINDOW (or --window-id). An id that
// reads is never 0, and reads back the same from its own decimal and hexadecimal forms.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "platform/win/window_id.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::optional<std::uint32_t> id = ParseWindowId(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!id) return 0;
  if (*id == 0) std::abort();
  char text[16];
  for (const char* format : {"%lu", "0x%lx", "0X%lX"}) {
    std::snprintf(text, sizeof text, format, static_cast<unsigned long>(*id));
    if (ParseWindowId(text) != id) std::abort();
  }
  return 0;
}
