// Apart from the rest of the backend, so that the tests, which pass their own answer to whether the
// program draws into a preview, link without the system's windows.
#include "platform/dsound/windows/windows_dsound.h"
#include "platform/win/native_window.h"

void InstallWindowsDirectSound() { InstallWindowsDirectSound(&DrawsIntoNativePreview); }
