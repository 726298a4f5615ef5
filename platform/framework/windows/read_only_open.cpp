#include "platform/framework/read_only_open.h"

#include <fcntl.h>
#include <io.h>

// Binary, or the C library would turn CR LF into LF and stop at the first Ctrl-Z in a picture.
int OpenReadOnly(const char* fileName) { return ::_open(fileName, _O_RDONLY | _O_BINARY | _O_NOINHERIT); }
