#pragma once

// Opens a file for reading as bytes, not handed on to programs this one starts; a descriptor,
// or -1 with errno set. The flags that say so differ between POSIX and Windows' C library.
int OpenReadOnly(const char* fileName);
