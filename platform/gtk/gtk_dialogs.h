// The program's dialog backend: dialogs as GTK 3 windows, in the desktop's theme and font.
#pragma once

// Makes GTK the process-wide dialog backend. GTK itself starts with the first dialog; without a
// display that dialog fails to open and one line on stderr says why.
void InstallGtkDialogBackend();
