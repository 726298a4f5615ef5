// How a backend plugs into DirectDrawCreate. Only the backends use this.
#pragma once

#include <functional>

#include "platform/ddraw/ddraw.h"

// Makes a DirectDraw object, or fails with a result code. An empty function means no display.
using DirectDrawFactory = std::function<HRESULT(LPDIRECTDRAW* object)>;

void SetDirectDrawFactory(DirectDrawFactory factory);
