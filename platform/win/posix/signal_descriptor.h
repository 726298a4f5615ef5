// Where a loop waits on descriptors (GLib's, Wayland's), it learns of a termination signal
// through one of them.
#pragma once

// A descriptor that becomes readable when a termination signal arrives; -1 before
// InstallTerminationSignals.
int TerminationSignalDescriptor();
