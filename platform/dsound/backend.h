// How a backend plugs into DirectSoundCreate. Only the backends use this.
#pragma once

#include <functional>

#include "platform/dsound/dsound.h"

// Makes a device, or fails with a result code. An empty function means no device.
using DirectSoundFactory = std::function<HRESULT(LPDIRECTSOUND* device)>;

void SetDirectSoundFactory(DirectSoundFactory factory);
