// The surface wrapper: description and sizes, locking, blits and flips with the lost-surface
// retry, colour keys and the attached surfaces.
#include <cstring>

#include "ddrawmgr/ddreport.h"
#include "ddrawmgr/dirpal.h"
#include "ddrawmgr/dirsurf.h"

namespace {
constexpr char kUnit[] = "DIRSURF";

// The enumeration context is the list the attached-surface wrappers go into.
HRESULT CollectAttached(LPDIRECTDRAWSURFACE surface, LPDDSURFACEDESC, LPVOID context) {
  auto& attached = *static_cast<std::vector<CDirSurface*>*>(context);
  // The wrapper is marked borrowed, so deleting it later leaves the chain member to its owner. A
  // failed Attach does not stop the enumeration, which goes on to the remaining surfaces.
  auto* wrapper = new CDirSurface;
  if (wrapper->Attach(surface, DIRSURF_BORROWED)) {
    attached.push_back(wrapper);
  } else {
    delete wrapper;
  }
  return DDENUMRET_OK;
}

// dwSize has to be set before DirectDraw reads or fills the structure; clearing the rest keeps old
// fields out of the next request.
void ClearDesc(DDSURFACEDESC& desc) {
  std::memset(&desc, 0, sizeof desc);
  desc.dwSize = DDSURFACEDESC_SIZE;
}
}  // namespace

// Taking the call as a callable lets it run a second time unchanged. If Lock meets a lost surface
// and the hook restores it, the second result is what the caller gets, and with DD_OK nothing is
// reported. There is one retry: a surface lost again in between comes back as a failure and is
// reported. The line is the caller's, so a report points at the method that made the call.
template <class Call>
HRESULT CDirSurface::CallRestoring(int line, Call call) {
  HRESULT hr = call();
  if (hr == DDERR_SURFACELOST) {
    if (!OnSurfaceLost()) return DDERR_SURFACELOST;
    hr = call();
  }
  if (hr != DD_OK) ReportDDResult(kUnit, line, hr);
  return hr;
}

CDirSurface::CDirSurface() { ClearDesc(m_desc); }

// Inside a destructor the virtual call runs this class's ReleaseSurface; an override in a derived
// class is not reached.
CDirSurface::~CDirSurface() { ReleaseSurface(); }

// At one byte a pixel, the pitch minus the width is the unused tail of a row: width 100 and pitch
// 104 give a gap of 4. m_desc must be up to date; a cleared one yields zero sizes, which IsValid
// turns down.
void CDirSurface::TakeSizesFromDesc() {
  m_rowGap = m_desc.lPitch - static_cast<int>(m_desc.dwWidth);
  m_rect = {0, 0, static_cast<LONG>(m_desc.dwWidth), static_cast<LONG>(m_desc.dwHeight)};
  m_pixelCount = static_cast<int>(m_desc.dwWidth * m_desc.dwHeight);
}

BOOL CDirSurface::Attach(IDirectDrawSurface* surface, DWORD flags) {
  // Surface and flags are stored before the description is read, so ownership passes even when
  // FALSE is returned: without DIRSURF_BORROWED, deleting the wrapper releases the surface.
  m_surface = surface;
  m_flags = flags;
  ClearDesc(m_desc);
  const HRESULT hr = surface ? surface->GetSurfaceDesc(&m_desc) : DDERR_INVALIDOBJECT;
  if (hr != DD_OK) ReportDDResult(kUnit, __LINE__, hr);
  TakeSizesFromDesc();
  // A wrapper without a surface or a description is no surface: callers drop it.
  return hr == DD_OK && surface ? TRUE : FALSE;
}

BOOL CDirSurface::CreateFromDesc(IDirectDraw* dd, const DDSURFACEDESC* desc) {
  // The caller must have filled in dwSize. A copy is needed because Create overwrites m_desc with
  // the description of the finished surface.
  m_desc = *desc;
  return Create(dd);
}

// GetWidth and GetHeight read m_desc and so do not change here, while IsValid and BltWhole go by
// the rectangle.
BOOL CDirSurface::SetSize(IDirectDraw*, int width, int height, DWORD) {
  m_rect = {0, 0, width, height};
  m_pixelCount = width * height;
  return TRUE;
}

void CDirSurface::ReleaseSurface() {
  // These wrappers borrow members of the chain, so they go before the surface itself is released.
  // Pointers obtained from GetAttached are dead after this.
  for (CDirSurface* wrapper : m_attached) delete wrapper;
  m_attached.clear();
  if (m_surface && !(m_flags & DIRSURF_BORROWED)) m_surface->Release();
  m_surface = nullptr;
  m_restoreHook = nullptr;
}

BOOL CDirSurface::IsValid() const { return m_surface && m_rect.right > 0 && m_rect.bottom > 0; }

int CDirSurface::GetKind() const { return DIRSURF_KIND_PLAIN; }
ListPosition CDirSurface::GetPosition() const { return m_position; }
IDirectDrawSurface* CDirSurface::GetDDSurface() const { return m_surface; }
DDSURFACEDESC* CDirSurface::GetDesc() { return &m_desc; }

RECT* CDirSurface::GetRect(RECT* out) const {
  *out = m_rect;
  return out;
}

int CDirSurface::GetWidth() const { return static_cast<int>(m_desc.dwWidth); }
int CDirSurface::GetHeight() const { return static_cast<int>(m_desc.dwHeight); }
int CDirSurface::GetPixelCount() const { return m_pixelCount; }
// Width plus gap is the pitch: with width 100 and gap 4, row 3 starts at byte 312. Ask after Lock,
// which may change the gap.
int CDirSurface::GetRowOffset(int row) const { return row * (GetWidth() + m_rowGap); }
int CDirSurface::GetPitch() const { return m_desc.lPitch; }
int CDirSurface::GetRowGap() const { return m_rowGap; }
void CDirSurface::SetPosition(ListPosition position) { m_position = position; }

BOOL CDirSurface::SetPalette(CDirPalette* palette, int) {
  if (m_surface == nullptr) return FALSE;
  const HRESULT hr = m_surface->SetPalette(palette ? palette->GetDDPalette() : nullptr);
  if (hr != DD_OK) {
    ReportDDResult(kUnit, __LINE__, hr);
    return FALSE;
  }
  return TRUE;
}

RestoreHook CDirSurface::SetRestoreHook(RestoreHook hook) {
  m_restoreHook = hook;
  return hook;
}

BOOL CDirSurface::IsContiguous() const { return m_rowGap == 0; }

BOOL CDirSurface::OnSurfaceLost() { return m_restoreHook && m_restoreHook(this) ? TRUE : FALSE; }

BYTE* CDirSurface::Lock(RECT* area) {
  // An empty surface has nothing to lock; callers treat null as "cannot draw".
  if (m_surface == nullptr) return nullptr;
  const HRESULT hr =
      CallRestoring(__LINE__, [&] { return m_surface->Lock(area, &m_desc, DDLOCK_WAIT, nullptr); });
  if (hr != DD_OK) return nullptr;
  // The pitch can differ from one lock to the next, so the gap is renewed before the caller works
  // out row offsets.
  m_rowGap = m_desc.lPitch - static_cast<int>(m_desc.dwWidth);
  return static_cast<BYTE*>(m_desc.lpSurface);
}

HRESULT CDirSurface::Unlock() { return m_surface ? m_surface->Unlock(nullptr) : DDERR_INVALIDOBJECT; }

HRESULT CDirSurface::Restore() { return m_surface ? m_surface->Restore() : DDERR_INVALIDOBJECT; }

HRESULT CDirSurface::Blt(RECT* destArea, CDirSurface* source, RECT* sourceArea, DWORD flags,
                         DDBLTFX* effects) {
  if (m_surface == nullptr) return DDERR_INVALIDOBJECT;
  IDirectDrawSurface* from = source ? source->GetDDSurface() : nullptr;
  return CallRestoring(__LINE__,
                       [&] { return m_surface->Blt(destArea, from, sourceArea, flags, effects); });
}

HRESULT CDirSurface::BltWhole(CDirSurface* source) {
  if (m_surface == nullptr || source == nullptr) return DDERR_INVALIDOBJECT;
  // DirectDraw stretches when the two sizes differ: a 320 x 200 source on a 640 x 400 surface is
  // doubled both ways. Flags of 0 ask for neither waiting nor a colour key.
  RECT destArea = m_rect;
  RECT sourceArea = source->m_rect;
  IDirectDrawSurface* from = source->GetDDSurface();
  return CallRestoring(__LINE__,
                       [&] { return m_surface->Blt(&destArea, from, &sourceArea, 0, nullptr); });
}

HRESULT CDirSurface::BltFast(int x, int y, CDirSurface* source, RECT* sourceArea, DWORD transFlags) {
  if (m_surface == nullptr || source == nullptr) return DDERR_INVALIDOBJECT;
  IDirectDrawSurface* from = source->GetDDSurface();
  // Negative positions become huge ones, which DirectDraw refuses as not fitting.
  const DWORD atX = static_cast<DWORD>(x);
  const DWORD atY = static_cast<DWORD>(y);
  return CallRestoring(__LINE__,
                       [&] { return m_surface->BltFast(atX, atY, from, sourceArea, transFlags); });
}

HRESULT CDirSurface::Flip(CDirSurface* target) {
  if (m_surface == nullptr) return DDERR_INVALIDOBJECT;
  IDirectDrawSurface* to = target ? target->GetDDSurface() : nullptr;
  return CallRestoring(__LINE__, [&] { return m_surface->Flip(to, DDFLIP_WAIT); });
}

HRESULT CDirSurface::WaitFlipDone() {
  HRESULT hr;
  // Polls without sleeping while the flip is pending. Any other result ends the loop, be it DD_OK,
  // a lost surface or DDERR_INVALIDOBJECT for a missing one, so the caller has to look at it.
  do {
    hr = GetFlipStatus(DDGFS_ISFLIPDONE);
  } while (hr == DDERR_WASSTILLDRAWING);
  return hr;
}

// The status, caps and device context calls bypass CallRestoring: a lost surface is not restored
// and a failure is returned without a report.
HRESULT CDirSurface::GetBltStatus(DWORD flags) {
  return m_surface ? m_surface->GetBltStatus(flags) : DDERR_INVALIDOBJECT;
}
HRESULT CDirSurface::GetCaps(DDSCAPS* caps) { return m_surface ? m_surface->GetCaps(caps) : DDERR_INVALIDOBJECT; }
HRESULT CDirSurface::GetDC(HDC* dc) { return m_surface ? m_surface->GetDC(dc) : DDERR_INVALIDOBJECT; }
HRESULT CDirSurface::GetFlipStatus(DWORD flags) {
  return m_surface ? m_surface->GetFlipStatus(flags) : DDERR_INVALIDOBJECT;
}
HRESULT CDirSurface::ReleaseDC(HDC dc) { return m_surface ? m_surface->ReleaseDC(dc) : DDERR_INVALIDOBJECT; }

// Starting from an empty list keeps a second call from adding duplicates, but it deletes the
// wrappers GetAttached handed out earlier.
void CDirSurface::EnumAttached() {
  for (CDirSurface* wrapper : m_attached) delete wrapper;
  m_attached.clear();
  if (m_surface) {
    const HRESULT hr = m_surface->EnumAttachedSurfaces(&m_attached, CollectAttached);
    if (hr != DD_OK) ReportDDResult(kUnit, __LINE__, hr);
  }
}

int CDirSurface::GetAttachedCount() const { return static_cast<int>(m_attached.size()); }

CDirSurface* CDirSurface::GetAttached(int index) const {
  if (index < 0 || index >= GetAttachedCount()) return nullptr;
  return m_attached[static_cast<std::size_t>(index)];
}

HRESULT CDirSurface::SetColorKeyRange(DWORD flags, DWORD low, DWORD high) {
  DDCOLORKEY key{low, high};
  return SetDDColorKey(flags, &key);
}

HRESULT CDirSurface::SetColorKey(DWORD flags, DWORD value) { return SetColorKeyRange(flags, value, value); }

HRESULT CDirSurface::SetDDColorKey(DWORD flags, DDCOLORKEY* key) {
  return m_surface ? m_surface->SetColorKey(flags, key) : DDERR_INVALIDOBJECT;
}

HRESULT CDirSurface::SetSrcColorKey(DWORD value) { return SetColorKey(DDCKEY_SRCBLT, value); }
HRESULT CDirSurface::SetDestColorKey(DWORD value) { return SetColorKey(DDCKEY_DESTBLT, value); }

// The rectangle and pixel count are not renewed here. Without a surface the cleared description
// gives a gap of 0.
int CDirSurface::RefreshDesc() {
  ClearDesc(m_desc);
  if (m_surface) m_surface->GetSurfaceDesc(&m_desc);
  m_rowGap = m_desc.lPitch - static_cast<int>(m_desc.dwWidth);
  return m_rowGap;
}

BOOL CDirSurface::Create(IDirectDraw* dd) {
  if (dd == nullptr) return FALSE;
  IDirectDrawSurface* made = nullptr;
  HRESULT hr = dd->CreateSurface(&m_desc, &made, nullptr);
  if (hr != DD_OK) {
    ReportDDResult(kUnit, __LINE__, hr);
    return FALSE;
  }
  m_surface = made;
  // Until now m_desc held the request. Reading it back brings in what DirectDraw chose, above all
  // the pitch, on which the row gap depends.
  ClearDesc(m_desc);
  hr = m_surface->GetSurfaceDesc(&m_desc);
  if (hr != DD_OK) ReportDDResult(kUnit, __LINE__, hr);
  TakeSizesFromDesc();
  return TRUE;
}

BOOL CDirSurface::CreateForPicture(IDirectDraw* dd, int width, int height, DWORD extraCaps) {
  // Create replaces these sizes with those of the finished surface; if the surface cannot be made,
  // the requested ones stay.
  SetSize(dd, width, height);
  ClearDesc(m_desc);
  m_desc.ddsCaps.dwCaps = extraCaps | DDSCAPS_OFFSCREENPLAIN;
  m_desc.dwWidth = static_cast<DWORD>(width);
  m_desc.dwHeight = static_cast<DWORD>(height);
  m_desc.dwFlags = DDSD_HEIGHT | DDSD_WIDTH;
  return Create(dd);
}
