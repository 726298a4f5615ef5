// Writing a whole file at once, as the build's tools write what they made.
#pragma once

#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <string>

// False when the file cannot be written, with errno saying why; a full disk often shows only when
// the file is closed, so that is checked too.
inline bool WriteWholeFile(const std::string& path, const void* data, std::size_t size) {
  errno = 0;
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  const bool written = std::fwrite(data, 1, size, f) == size;
  const int writeError = errno;
  if (std::fclose(f) != 0) return false;
  errno = writeError;
  return written;
}
