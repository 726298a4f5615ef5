// The clock the display paces itself by: monotonic nanoseconds, and sleeping until a moment
// rather than for a while, so that a wait never ends early and never spins.
#pragma once

#include <cstdint>

std::uint64_t MonotonicNanoseconds();
// Returns at `when` or a little after it; at once when it has passed.
void SleepUntil(std::uint64_t when);
// The start of the next refresh after `now`, the refreshes taken to fall one period apart from
// `lastShown` (the last present; 0 or later than now: from now), and never at or before
// `lastBlank`, the one the last wait ended at: two waits in a row are two refreshes, even when the
// first ended a little early.
std::uint64_t NextRefresh(std::uint64_t now, std::uint64_t period, std::uint64_t lastShown, std::uint64_t lastBlank);
