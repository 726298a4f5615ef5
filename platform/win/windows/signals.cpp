// Termination requests on Windows come from the program's console.
#include "platform/win/signals.h"

#include "platform/win/windows/console_control.h"

void InstallTerminationSignals() { console::WatchTerminationEvents(); }

void BoundShutdownAfterTermination() { console::BoundShutdown(); }

BOOL TakeTerminationRequest() { return console::TakeRequest() ? TRUE : FALSE; }
