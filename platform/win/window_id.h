// The id of a window that a screen-saver host lends on the command line or in the environment.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// The whole text is a decimal number or a 0x hexadecimal one that fits 32 bits (all an X window id
// or a system window handle carries), and not 0 (no window).
std::optional<std::uint32_t> ParseWindowId(std::string_view text);
