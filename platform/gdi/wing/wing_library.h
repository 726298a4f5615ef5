// A WinG library for tests: while an object of this class lives, LoadLibraryA finds it under
// "WING32.DLL" with its ten entry points. The program never makes one, so it always runs without
// WinG.
//
// WinGCreateDC makes a memory context; WinGRecommendDIBFormat answers an 8-bit 1 x 1 picture,
// bottom-up or top-down as asked; WinGCreateBitmap makes an 8-bit picture of the header's size and
// row order with its colour table, whose pixels WinGGetDIBPointer answers; WinGBitBlt and
// WinGStretchBlt copy from the bitmap selected into a WinG context to any context that has pixels,
// in picture coordinates (row 0 at the top whatever the row order): on the true-colour display
// through the bitmap's colour table, on the palette display as entries of the palette realised
// for the destination, as an identity palette makes them. Each call is logged in the drawing
// layer's call log (call_log.h).
#pragma once

#include "platform/win/modules.h"

struct WinGLibraryOptions {
  bool recommendTopDown = false;  // WinGRecommendDIBFormat answers height -1 instead of 1
  bool failCreateDC = false;      // WinGCreateDC answers null
  bool failRecommend = false;     // WinGRecommendDIBFormat answers FALSE
};

class WinGLibrary {
 public:
  explicit WinGLibrary(const WinGLibraryOptions& options = {});
  ~WinGLibrary();
  WinGLibrary(const WinGLibrary&) = delete;
  WinGLibrary& operator=(const WinGLibrary&) = delete;

  // The options can be changed while it is registered.
  WinGLibraryOptions& Options();
  // Drops one export, as a library of another version would lack it.
  void RemoveExport(const char* name);

 private:
  WinGLibraryOptions options_;
  BuiltinLibrary library_;
};
