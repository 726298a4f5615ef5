/*
 * Keeps the last window id that parsed; null or unusable text returns FALSE and leaves the earlier
 * id in place.
 */
#include "platform/win/windows/lent_window.h"

#include "platform/win/host_window.h"
#include "platform/win/window_id.h"

namespace {

std::optional<std::uint32_t> g_lent;

}  // namespace

BOOL LendHostWindow(LPCSTR text) {
  const std::optional<std::uint32_t> id = text ? ParseWindowId(text) : std::nullopt;
  if (!id) return FALSE;
  g_lent = id;
  return TRUE;
}

std::optional<std::uint32_t> LentWindowId() { return g_lent; }
