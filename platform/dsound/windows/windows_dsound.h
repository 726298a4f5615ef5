// The real sound device on Windows: the system's default output (waveOut), fed by the mixer from
// a thread of the output's own.
#pragma once

#include <functional>

// From now on DirectSoundCreate opens the default output. It fails with DSERR_NODRIVER where
// there is none, in a preview (DrawsIntoNativePreview), and while another saver process of the
// session plays.
void InstallWindowsDirectSound();

// The same, with `drawsIntoPreview` asked instead of the window system whether the program draws
// into a preview; for tests, which run without the system's windows.
void InstallWindowsDirectSound(std::function<bool()> drawsIntoPreview);
