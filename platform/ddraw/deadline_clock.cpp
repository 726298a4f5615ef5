/*
 * Computes the start of the next refresh by arithmetic alone, without waiting.
 */
#include "platform/ddraw/deadline_clock.h"

std::uint64_t NextRefresh(std::uint64_t now, std::uint64_t period, std::uint64_t lastShown, std::uint64_t lastBlank) {
  const std::uint64_t base = lastShown != 0 && lastShown <= now ? lastShown : now;
  // The + 1 steps past `now` even when it falls on a refresh.
  std::uint64_t next = base + ((now - base) / period + 1) * period;
  if (next <= lastBlank) next = lastBlank + period;
  return next;
}
