/*
 * Combines monitor power, covering and minimizing into one answer about visibility.
 */
#include "platform/win/sdl/sight_rule.h"

bool SomeoneMaySee(const WindowSight& sight) {
  const bool monitorsAsleep = sight.dpms && sight.dpms->enabled && sight.dpms->powerLevel != 0;
  return !monitorsAsleep && !sight.obscured && !sight.minimized;
}
