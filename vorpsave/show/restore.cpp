// Bringing the show's surfaces back when the display was taken from it (another program took the
// screen, the mode changed, the device was reset): the flip chain and every picture get their
// memory back, and the pictures, which come back empty, are loaded again from their resources.
#include <cstdio>

#include "ddrawmgr/ddrawmgr.h"
#include "ddrawmgr/dirsurf.h"
#include "vorpsave/show/vorpgame.h"

CVorpGame* CVorpGame::s_pRestoring = nullptr;

namespace {

bool IsLost(const CDirSurface* surface) {
  IDirectDrawSurface* dd = surface->GetDDSurface();
  return dd != nullptr && dd->IsLost() == DDERR_SURFACELOST;
}

BOOL RestorePicture(CDirSurface* picture, const char* name) {
  if (!IsLost(picture)) return TRUE;
  return picture->Restore() == DD_OK && picture->LoadBitmapResource(name);
}

BOOL RestoreSeries(CDirSurface* const* pictures, const PictureSeries& series) {
  for (int n = 0; n < series.count; ++n) {
    char name[kMaxSeriesNameLength + 1];
    std::snprintf(name, sizeof name, "%s%i", series.prefix, n + 1);
    if (!RestorePicture(pictures[n], name)) return FALSE;
  }
  return TRUE;
}

}  // namespace

// A blit from a lost picture is refused on the back buffer, so whichever surface meets the loss,
// everything that was lost comes back here.
BOOL CVorpGame::RestoreLostSurfaces(CDirSurface*) { return s_pRestoring != nullptr && s_pRestoring->RestoreSurfaces(); }

BOOL CVorpGame::RestoreSurfaces() {
  if (m_pPrimary == nullptr) return FALSE;
  // The back buffer belongs to the primary surface's chain and comes back with it.
  if (IsLost(m_pPrimary) && m_pPrimary->Restore() != DD_OK) return FALSE;
  const ShowPictures& pictures = m_pictures;
  return RestoreSeries(pictures.emblem, kEmblemSeries) && RestoreSeries(pictures.explosion, kExplosionSeries) &&
         RestoreSeries(pictures.firework, kFireworkSeries) && RestoreSeries(pictures.logo, kLogoSeries) &&
         RestoreSeries(pictures.title, kTitleSeries) && RestorePicture(pictures.wordmark, kWordmarkName);
}
