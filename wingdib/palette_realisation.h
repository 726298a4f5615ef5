// The palette realised around picture work: in the desktop's client context and in WinG's shared
// device context, so that the screen and WinG map its colours one to one. Without WinG nothing is
// realised. The desktop gets its previous palette back when the work is done, also when the work
// fails.
#pragma once

#include "platform/framework/dc.h"
#include "platform/win/wintypes.h"

class CPalId;

class PaletteRealisation {
 public:
  explicit PaletteRealisation(CPalId* palette);
  ~PaletteRealisation();
  PaletteRealisation(const PaletteRealisation&) = delete;
  PaletteRealisation& operator=(const PaletteRealisation&) = delete;

 private:
  CClientDC desktop_;
  HPALETTE previous_ = nullptr;
};

// Puts the palette into WinG's shared device context (when WinG is in use) and its colours into
// the shared colour tables that drawing and colour matching read.
void ApplyPaletteToShared(CPalId* palette);
