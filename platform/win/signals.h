// Termination requests. Other programs stop a screen saver with SIGTERM, SIGINT or SIGHUP on POSIX
// systems, and with Ctrl+C, Ctrl+Break or by closing its console on Windows; the program ends the
// orderly way, as if it had been asked to close.
#pragma once

#include "platform/win/wintypes.h"

// From now on those signals and console events only mark a termination request; the next look
// at the message queue turns it into WM_CLOSE posted to every top-level window (and, when there
// is none, a pending quit with exit code 0). Each kind is caught once: a second one of the same
// kind ends the program the system's way, so a program that no longer reacts can still be stopped.
void InstallTerminationSignals();
// For the program itself: a termination request also leaves the program one second to end the
// orderly way; if it has not ended by then, it ends at once with status 0, since a host waits
// for a saver that hangs and is not harmed by one that goes abruptly.
void BoundShutdownAfterTermination();

// For loops that do not look at the message queue (a modal dialog's): TRUE once, after a
// termination request arrived, and the request is then taken.
BOOL TakeTerminationRequest();
