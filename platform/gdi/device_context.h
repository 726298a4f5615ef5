// What a device-context handle points at. Each kind of context (information contexts for the
// display, memory contexts, window contexts) derives from this.
#pragma once

#include "platform/win/wintypes.h"

struct HDC__ {
  virtual ~HDC__() = default;
};
