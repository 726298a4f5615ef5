/*
 * Opens for reading with POSIX open; O_CLOEXEC drops the descriptor at exec.
 */
#include "platform/framework/read_only_open.h"

#include <fcntl.h>

int OpenReadOnly(const char* fileName) { return ::open(fileName, O_RDONLY | O_CLOEXEC); }
