// Ctrl+C, Ctrl+Break and the closing of the program's console, as termination requests. This
// header names nothing of the system's headers nor of the window system's.
#pragma once

namespace console {

// From now on those events only mark a request and wake the installing thread's message wait;
// each kind is caught once, and a second one of the same kind gets the system's handling.
void WatchTerminationEvents();
// A request also ends the program with status 0 one second later, if it is still there.
void BoundShutdown();
// True once after a request arrived.
bool TakeRequest();

}  // namespace console
