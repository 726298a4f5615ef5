// The real sound device: the default SDL audio output, fed by the mixer from SDL's audio thread.
#pragma once

// From now on DirectSoundCreate opens the default audio output (initialising SDL's audio subsystem
// itself). Where there is none, DirectSoundCreate fails with DSERR_NODRIVER.
void InstallSdlDirectSound();
