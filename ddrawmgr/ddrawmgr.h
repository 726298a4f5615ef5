// The display manager: takes the display, sets its mode, makes the primary surface with its flip
// chain, off-screen surfaces from pictures and palettes, owns all of them and gives everything
// back in one call.
#pragma once

#include <memory>
#include <vector>

#include "ddrawmgr/dirpal.h"
#include "ddrawmgr/dirsurf.h"
#include "platform/ddraw/ddraw.h"

// One display mode as DirectDraw offered it.
struct DisplayModeInfo {
  DWORD dwSize = 120;
  DWORD dwReserved[2] = {0, 0};
  DDSURFACEDESC desc{};
};

// The longest picture name LoadSurfaceSeries composes.
constexpr int kMaxSeriesNameLength = 31;

class DirectDrawMgr {
 public:
  DirectDrawMgr();
  virtual ~DirectDrawMgr();
  DirectDrawMgr(const DirectDrawMgr&) = delete;
  DirectDrawMgr& operator=(const DirectDrawMgr&) = delete;

  IDirectDraw* GetDirectDraw() const { return m_pDirectDraw; }

  // Creates DirectDraw, takes the display at the given cooperative level, reads the capabilities
  // and the display modes, and sets the mode unless width or height is 0 or less. Expects a
  // manager without a DirectDraw object (ReleaseAll first). FALSE at the first failing step,
  // keeping what the earlier steps made.
  BOOL Init(HWND window, int width, int height, int bitsPerPixel, DWORD cooperativeFlags);
  // Gives back every surface, palette and mode record, then DirectDraw itself.
  void ReleaseAll(BOOL restoreDisplayMode);

  CDirPrimary* CreatePrimary(DWORD extraCaps, DWORD descFlags, DWORD backBufferCount);
  // A wrapper of the surface attached to `surface` with those caps; it never releases it.
  CDirSurface* GetAttachedSurface(CDirSurface* surface, DWORD caps);
  // colourKey -1: no colour key; any other: that palette index is transparent.
  CDirBitmap* LoadSurface(const char* name, DWORD extraCaps, int colourKey);
  // Loads prefix + number (+ "." + extension) for `count` numbers from firstNumber on, storing
  // each into the next element of out; stops at the first that cannot be made. Returns how many
  // were stored.
  int LoadSurfaceSeries(CDirSurface** out, int firstNumber, int count, const char* prefix,
                        const char* extension, DWORD extraCaps, int colourKey);
  // From 768 bytes of red, green, blue triples.
  CDirPalette* CreatePalette(const BYTE* rgbTriples, DWORD paletteCaps);

  // The display modes, ascending by width, then height, then bits per pixel.
  int GetModeCount() const { return static_cast<int>(m_modes.size()); }
  const DisplayModeInfo* GetMode(int index) const;

 private:
  void AddSurface(CDirSurface* surface);
  void AddPalette(CDirPalette* palette);
  void DeleteSurfaces();
  void DeletePalettes();
  void DeleteModes();
  BOOL BuildModeList();
  static BOOL ModeAfter(const DisplayModeInfo& a, const DisplayModeInfo& b);

  IDirectDraw* m_pDirectDraw = nullptr;
  DDCAPS m_driverCaps{};
  DDCAPS m_emulationCaps{};
  std::vector<CDirSurface*> m_surfaces;
  std::vector<CDirPalette*> m_palettes;
  std::vector<std::unique_ptr<DisplayModeInfo>> m_modes;
};

// The manager whose Init last succeeded, or null.
extern DirectDrawMgr* g_pDirectDrawMgr;
