// The clock the display paces itself by: monotonic nanoseconds, and sleeping until a moment
// rather than for a while, so that a wait never ends early and never spins.
#pragma once

#include <cstdint>

std::uint64_t MonotonicNanoseconds();
// Returns at `when` or a little after it; at once when it has passed.
void SleepUntil(std::uint64_t when);
