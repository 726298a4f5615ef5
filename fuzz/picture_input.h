// What the picture fuzz targets share: a memory display to make surfaces on, and the input as a
// file of its own for the loaders that read files by name.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "ddrawmgr/dirsurf.h"
#include "platform/ddraw/memory/memory_ddraw.h"

// The DirectDraw object of a memory display, made once; its call log is emptied for every input,
// which would otherwise grow with every run.
inline IDirectDraw* FuzzDirectDraw() {
  static MemoryDirectDraw& display = InstallMemoryDirectDraw();
  static IDirectDraw* dd = [] {
    IDirectDraw* made = nullptr;
    return DirectDrawCreate(nullptr, &made, nullptr) == DD_OK ? made : nullptr;
  }();
  display.ClearLog();
  return dd;
}

// The input written to one file of this process (in a folder of its own under TMPDIR or /tmp),
// named with the extension the loader goes by; every input replaces the last.
inline std::string InputAsFile(const std::uint8_t* data, std::size_t size, const char* extension) {
  static const std::string folder = [] {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/flarnex-fuzz-XXXXXX";
    return mkdtemp(pattern.data()) ? pattern : std::string(".");
  }();
  const std::string path = folder + "/input" + extension;
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) std::abort();
  for (std::size_t done = 0; done < size;) {
    const ssize_t n = write(fd, data + done, size - done);
    if (n <= 0) std::abort();
    done += static_cast<std::size_t>(n);
  }
  close(fd);
  return path;
}

// Reads every pixel of a picture that loaded, so that a surface left shorter than it claims
// shows up under the address sanitizer.
inline void TouchPixels(CDirSurface& picture) {
  const BYTE* pixels = picture.Lock();
  if (pixels == nullptr) return;
  unsigned sum = 0;
  for (int row = 0; row < picture.GetHeight(); ++row)
    for (int x = 0; x < picture.GetWidth(); ++x) sum += pixels[picture.GetRowOffset(row) + x];
  picture.Unlock();
  volatile unsigned keep = sum;
  (void)keep;
}

// The input as a picture file with that extension: a surface made from it, every pixel read, and
// the surface refilled from the file once more.
inline void LoadPictureFile(const std::uint8_t* data, std::size_t size, const char* extension,
                            BOOL (CDirBitmap::*create)(IDirectDraw*, const char*, DWORD),
                            BOOL (CDirSurface::*refill)(const char*)) {
  IDirectDraw* dd = FuzzDirectDraw();
  const std::string path = InputAsFile(data, size, extension);
  CDirBitmap picture;
  if ((picture.*create)(dd, path.c_str(), 0)) {
    TouchPixels(picture);
    (picture.*refill)(path.c_str());
  }
}
