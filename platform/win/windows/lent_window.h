// The window that the Screen Saver Settings lend the saver with /p: its preview, as a system
// window handle written in decimal (host_window.h).
#pragma once

#include <cstdint>
#include <optional>

// The window lent with LendHostWindow, if any.
std::optional<std::uint32_t> LentWindowId();
