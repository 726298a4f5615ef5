/*
 * Owns a DirectDraw object and everything made through it. Init must succeed in creating that
 * object first, because the methods that make surfaces and palettes return null or 0 without one.
 * They share one pattern: allocate a wrapper, let it create or attach its DirectDraw object,
 * delete it on failure, and otherwise add it to a list the manager owns. Callers therefore get
 * plain pointers that stay valid until ReleaseAll, which the destructor also runs, and must not
 * delete them. DirectDraw failures seen here go to ReportDDResult with the unit and line.
 */
#include "ddrawmgr/ddrawmgr.h"

#include <cstdio>
#include <cstring>
#include <utility>

#include "ddrawmgr/ddreport.h"

DirectDrawMgr* g_pDirectDrawMgr = nullptr;

namespace {
constexpr char kUnit[] = "DDRAWMGR";
// The cooperative level has been reported under the manager's header name from the start.
constexpr char kHeaderUnit[] = "ddrawmgr";

// The enumeration context is the list the mode records go into.
HRESULT CollectMode(LPDDSURFACEDESC mode, LPVOID context) {
  // The description passed to the callback is DirectDraw's own, so its contents are copied into a
  // record that outlives the enumeration. DDENUMRET_OK asks for the next mode.
  auto& modes = *static_cast<std::vector<std::unique_ptr<DisplayModeInfo>>*>(context);
  auto info = std::make_unique<DisplayModeInfo>();
  std::memcpy(&info->desc, mode, sizeof info->desc);
  modes.push_back(std::move(info));
  return DDENUMRET_OK;
}

// prefix, number and the extension with its "."; FALSE when that is longer than a picture name
// may be, so that a name cut short never loads some other picture.
BOOL ComposeSeriesName(char (&name)[kMaxSeriesNameLength + 1], const char* prefix, int number,
                       const char* extension) {
  // An extension may come with or without its dot: "pic", 7 and either "bmp" or ".bmp" both give
  // "pic7.bmp". A null extension adds nothing after the number.
  const char* dot = extension && extension[0] != '.' ? "." : "";
  const int length = extension ? std::snprintf(name, sizeof name, "%s%i%s%s", prefix, number, dot, extension)
                               : std::snprintf(name, sizeof name, "%s%i", prefix, number);
  // snprintf returns the length the whole name needs, even when it had to cut it. 31 characters
  // still fit beside the terminating zero; 32 are refused.
  return length >= 0 && length <= kMaxSeriesNameLength ? TRUE : FALSE;
}
}  // namespace

DirectDrawMgr::DirectDrawMgr() = default;

// After an explicit ReleaseAll this finds empty lists and a null DirectDraw pointer, so nothing is
// given back twice.
DirectDrawMgr::~DirectDrawMgr() { ReleaseAll(TRUE); }

// The record belongs to the manager and is gone after the next Init or ReleaseAll.
const DisplayModeInfo* DirectDrawMgr::GetMode(int index) const {
  if (index < 0 || index >= GetModeCount()) return nullptr;
  return m_modes[static_cast<std::size_t>(index)].get();
}

BOOL DirectDrawMgr::Init(HWND window, int width, int height, int bitsPerPixel, DWORD cooperativeFlags) {
  HRESULT hr = DirectDrawCreate(nullptr, &m_pDirectDraw, nullptr);
  if (hr != DD_OK) {
    m_pDirectDraw = nullptr;
    ReportDDResult(kUnit, __LINE__, hr);
    return FALSE;
  }
  hr = m_pDirectDraw->SetCooperativeLevel(window, cooperativeFlags);
  if (hr != DD_OK) {
    ReportDDResult(kHeaderUnit, __LINE__, hr);
    return FALSE;
  }
  std::memset(&m_driverCaps, 0, sizeof m_driverCaps);
  std::memset(&m_emulationCaps, 0, sizeof m_emulationCaps);
  // DirectDraw reads dwSize to learn which version of the structure it is given, so both sizes are
  // set after the clearing and before GetCaps.
  m_driverCaps.dwSize = DDCAPS_SIZE;
  m_emulationCaps.dwSize = DDCAPS_SIZE;
  hr = m_pDirectDraw->GetCaps(&m_driverCaps, &m_emulationCaps);
  if (hr != DD_OK) {
    ReportDDResult(kUnit, __LINE__, hr);
    return FALSE;
  }
  // The result is not checked: a failed enumeration is reported, but the mode can still be set
  // without a list.
  BuildModeList();
  if (width > 0 && height > 0) {
    hr = m_pDirectDraw->SetDisplayMode(static_cast<DWORD>(width), static_cast<DWORD>(height),
                                       static_cast<DWORD>(bitsPerPixel));
    if (hr != DD_OK) {
      ReportDDResult(kUnit, __LINE__, hr);
      return FALSE;
    }
  }
  g_pDirectDrawMgr = this;
  return TRUE;
}

// Width decides first, then height, then depth: 800 x 600 x 8 comes after 640 x 480 x 16, which
// comes after 640 x 480 x 8. Equal modes give FALSE, so the sort does not exchange them.
BOOL DirectDrawMgr::ModeAfter(const DisplayModeInfo& a, const DisplayModeInfo& b) {
  if (a.desc.dwWidth != b.desc.dwWidth) return a.desc.dwWidth > b.desc.dwWidth;
  if (a.desc.dwHeight != b.desc.dwHeight) return a.desc.dwHeight > b.desc.dwHeight;
  return b.desc.ddpfPixelFormat.dwRGBBitCount < a.desc.ddpfPixelFormat.dwRGBBitCount;
}

BOOL DirectDrawMgr::BuildModeList() {
  DeleteModes();
  const HRESULT hr = m_pDirectDraw->EnumDisplayModes(0, nullptr, &m_modes, CollectMode);
  if (hr != DD_OK) ReportDDResult(kUnit, __LINE__, hr);
  // An exchange sort: modes alike in size and depth (their refresh rates apart) end where the
  // exchanges leave them, which is not always the order the display offered them in.
  for (std::size_t i = 0; i + 1 < m_modes.size(); ++i)
    for (std::size_t j = i + 1; j < m_modes.size(); ++j)
      if (ModeAfter(*m_modes[i], *m_modes[j])) std::swap(m_modes[i], m_modes[j]);
  return hr == DD_OK ? TRUE : FALSE;
}

void DirectDrawMgr::DeleteModes() { m_modes.clear(); }

void DirectDrawMgr::AddSurface(CDirSurface* surface) {
  m_surfaces.push_back(surface);
  // Taken after the push, so positions count from 1: the first surface gets 1, not 0.
  surface->SetPosition(m_surfaces.size());
}

void DirectDrawMgr::AddPalette(CDirPalette* palette) {
  m_palettes.push_back(palette);
  palette->SetPosition(m_palettes.size());
}

void DirectDrawMgr::DeleteSurfaces() {
  for (CDirSurface* surface : m_surfaces) delete surface;
  m_surfaces.clear();
}

void DirectDrawMgr::DeletePalettes() {
  for (CDirPalette* palette : m_palettes) {
    palette->Destroy();
    delete palette;
  }
  m_palettes.clear();
}

// DirectDraw is released last, after the wrappers of the objects it made, and the display mode is
// restored first, while the object is still there to do it.
void DirectDrawMgr::ReleaseAll(BOOL restoreDisplayMode) {
  if (restoreDisplayMode && m_pDirectDraw) m_pDirectDraw->RestoreDisplayMode();
  DeleteModes();
  DeleteSurfaces();
  DeletePalettes();
  g_pDirectDrawMgr = nullptr;
  if (m_pDirectDraw) {
    m_pDirectDraw->Release();
    m_pDirectDraw = nullptr;
  }
}

CDirPrimary* DirectDrawMgr::CreatePrimary(DWORD extraCaps, DWORD descFlags, DWORD backBufferCount) {
  if (m_pDirectDraw == nullptr) return nullptr;
  auto* primary = new CDirPrimary;
  if (!primary->CreateChain(m_pDirectDraw, extraCaps, descFlags, backBufferCount)) {
    delete primary;
    return nullptr;
  }
  AddSurface(primary);
  return primary;
}

CDirSurface* DirectDrawMgr::GetAttachedSurface(CDirSurface* surface, DWORD caps) {
  if (m_pDirectDraw == nullptr || surface == nullptr || surface->GetDDSurface() == nullptr) return nullptr;
  DDSCAPS wanted{caps};
  IDirectDrawSurface* found = nullptr;
  const HRESULT hr = surface->GetDDSurface()->GetAttachedSurface(&wanted, &found);
  if (hr != DD_OK) {
    ReportDDResult(kUnit, __LINE__, hr);
    return nullptr;
  }
  auto* wrapper = new CDirSurface;
  // DIRSURF_BORROWED marks the surface as belonging to its chain; the manager owns just the
  // wrapper. Each successful call adds another wrapper, even for the same surface.
  if (!wrapper->Attach(found, DIRSURF_BORROWED)) {
    delete wrapper;
    return nullptr;
  }
  AddSurface(wrapper);
  return wrapper;
}

CDirBitmap* DirectDrawMgr::LoadSurface(const char* name, DWORD extraCaps, int colourKey) {
  if (m_pDirectDraw == nullptr || name == nullptr) return nullptr;
  auto* bitmap = new CDirBitmap;
  if (!bitmap->CreateFromName(m_pDirectDraw, name, extraCaps, colourKey)) {
    delete bitmap;
    return nullptr;
  }
  AddSurface(bitmap);
  return bitmap;
}

// With a count of 4 and a third picture that fails, out[0] and out[1] are set, the rest of out is
// left untouched and 2 is returned. The surfaces already loaded stay with the manager.
int DirectDrawMgr::LoadSurfaceSeries(CDirSurface** out, int firstNumber, int count, const char* prefix,
                                     const char* extension, DWORD extraCaps, int colourKey) {
  if (out == nullptr || prefix == nullptr) return 0;
  int loaded = 0;
  for (int i = 0; i < count; ++i) {
    char name[kMaxSeriesNameLength + 1];
    if (!ComposeSeriesName(name, prefix, firstNumber + i, extension)) break;
    CDirBitmap* surface = LoadSurface(name, extraCaps, colourKey);
    if (surface == nullptr) break;
    out[loaded++] = surface;
  }
  return loaded;
}

CDirPalette* DirectDrawMgr::CreatePalette(const BYTE* rgbTriples, DWORD paletteCaps) {
  if (m_pDirectDraw == nullptr) return nullptr;
  auto* palette = new CDirPalette;
  if (!palette->CreateFromRGB(m_pDirectDraw, rgbTriples, paletteCaps)) {
    palette->Destroy();
    delete palette;
    return nullptr;
  }
  AddPalette(palette);
  return palette;
}
