/*
 * Drops monitors without an area, picks one for the show by falling through three choices, then
 * gathers the distinct bounds that the chosen one does not contain.
 */
#include "platform/win/monitor_layout.h"

#include <algorithm>

namespace {

// Edges may touch, so an area lies inside itself.
bool Inside(const ScreenArea& inner, const ScreenArea& outer) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
         inner.y + inner.h <= outer.y + outer.h;
}

}  // namespace

std::optional<MonitorPlacement> PlaceOnMonitors(const std::vector<Monitor>& monitors) {
  std::vector<Monitor> usable;
  for (const Monitor& m : monitors)
    if (m.bounds.w > 0 && m.bounds.h > 0) usable.push_back(m);
  if (usable.empty()) return std::nullopt;
  auto shown = std::find_if(usable.begin(), usable.end(), [](const Monitor& m) { return m.primary; });
  if (shown == usable.end())
    shown = std::find_if(usable.begin(), usable.end(), [](const Monitor& m) { return m.bounds.x == 0 && m.bounds.y == 0; });
  // The list is not empty here, so begin() can be dereferenced.
  if (shown == usable.end()) shown = usable.begin();
  MonitorPlacement placement{shown->bounds, {}};
  for (const Monitor& m : usable) {
    // Skips the shown monitor too, as its bounds equal placement.shown.
    if (Inside(m.bounds, placement.shown)) continue;
    const bool covered = std::any_of(placement.covers.begin(), placement.covers.end(),
                                     [&](const ScreenArea& cover) { return cover == m.bounds; });
    if (!covered) placement.covers.push_back(m.bounds);
  }
  return placement;
}
