// Making surfaces: off-screen pictures and the primary surface with its flip chain.
#include <cstring>

#include "ddrawmgr/dirsurf.h"
#include "ddrawmgr/picture_formats.h"

int CDirBitmap::GetKind() const { return DIRSURF_KIND_BITMAP; }

BOOL CDirBitmap::CreateFromName(IDirectDraw* dd, const char* name, DWORD extraCaps, int colourKey) {
  // Starts as FALSE so that a reader kind with no case below counts as a failure.
  BOOL made = FALSE;
  switch (ChoosePictureReader(name)) {
    case PictureReader::Bmp:
      made = CreateFromBMP(dd, name, extraCaps);
      break;
    case PictureReader::Pcx:
      made = CreateFromPCX(dd, name, extraCaps);
      break;
    case PictureReader::Resource:
      made = CreateFromResource(dd, name, extraCaps);
      break;
  }
  if (!made) return FALSE;
  // The key needs a surface to act on, so it is set after creation has succeeded. -1 cannot clash
  // with a palette index, which runs from 0 to 255.
  if (colourKey != -1) SetSrcColorKey(static_cast<DWORD>(colourKey));
  return TRUE;
}

BOOL CDirBitmap::CreateBlank(IDirectDraw* dd, int width, int height, DWORD extraCaps, int colourKey) {
  if (!CreateForPicture(dd, width, height, extraCaps)) return FALSE;
  if (colourKey != -1) SetSrcColorKey(static_cast<DWORD>(colourKey));
  return TRUE;
}

int CDirPrimary::GetKind() const { return DIRSURF_KIND_PRIMARY; }

BOOL CDirPrimary::CreateFromDesc(IDirectDraw* dd, const DDSURFACEDESC* desc) {
  m_desc = *desc;
  // DirectDraw tells the structure's layout from dwSize, so it is set here whatever the caller
  // left in it.
  m_desc.dwSize = DDSURFACEDESC_SIZE;
  return Create(dd);
}

BOOL CDirPrimary::CreateChain(IDirectDraw* dd, DWORD extraCaps, DWORD descFlags, DWORD backBufferCount) {
  std::memset(&m_desc, 0, sizeof m_desc);
  m_desc.dwSize = DDSURFACEDESC_SIZE;
  m_desc.ddsCaps.dwCaps = extraCaps | DDSCAPS_PRIMARYSURFACE;
  m_desc.dwFlags = descFlags;
  // DirectDraw reads this count when descFlags contains DDSD_BACKBUFFERCOUNT; the flags are passed
  // on as given.
  m_desc.dwBackBufferCount = backBufferCount;
  return Create(dd);
}
