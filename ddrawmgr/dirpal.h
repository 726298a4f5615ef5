// One 256-entry palette of the 8-bit display, with a copy of its entries in memory, set at once
// or faded towards one colour or towards a table of entries, blocking or a step per frame.
#pragma once

#include <memory>

#include "ddrawmgr/listpos.h"
#include "platform/ddraw/ddraw.h"

constexpr int kPaletteEntries = 256;

class CDirPalette {
 public:
  CDirPalette() = default;
  ~CDirPalette() = default;
  CDirPalette(const CDirPalette&) = delete;
  CDirPalette& operator=(const CDirPalette&) = delete;

  BOOL Create(IDirectDraw* dd, const PALETTEENTRY* entries, DWORD caps);
  // From 768 bytes of red, green, blue triples; every flags byte 0.
  BOOL CreateFromRGB(IDirectDraw* dd, const BYTE* rgb, DWORD caps);
  // Frees the tables and forgets the DirectDraw palette, which goes with the DirectDraw object.
  void Destroy();

  // Every range below is entries first .. first + count - 1 and must lie within 0..255; any
  // other is refused with DDERR_INVALIDPARAMS (the fades: FALSE, or nothing happens).
  HRESULT SetEntries(int first, int count, const PALETTEENTRY* entries, DWORD ignored = 0);
  void Save();
  PALETTEENTRY* GetSavedEntries() { return m_saved.get(); }
  void RestoreSaved(int ignored = 0);
  HRESULT SetRangeColor(int first, int count, BYTE red, BYTE green, BYTE blue, DWORD setFlags = 0);

  // Blocking fades: they return when the colours have arrived.
  void FadeRangeToColor(int first, int count, BYTE red, BYTE green, BYTE blue, DWORD durationMs);
  void FadeRangeToEntries(int first, int count, const PALETTEENTRY* target, DWORD durationMs);

  // Timed fades, advanced by UpdateFade once per frame. The target table is not copied: it must
  // stay valid until the fade ends.
  BOOL StartFadeToColor(int first, int count, BYTE red, BYTE green, BYTE blue, DWORD durationMs);
  BOOL StartFadeToEntries(int first, int count, const PALETTEENTRY* target, DWORD durationMs);
  BOOL UpdateFade();
  void FinishFade();
  BOOL IsFading() const { return m_fading; }

  ListPosition GetPosition() const { return m_position; }
  void SetPosition(ListPosition position) { m_position = position; }
  IDirectDrawPalette* GetDDPalette() const { return m_palette; }
  // What the program last put into the palette (null before Create).
  const PALETTEENTRY* GetCurrentEntries() const { return m_current.get(); }

 private:
  struct Colour {
    BYTE red, green, blue;
  };
  using Table = std::unique_ptr<PALETTEENTRY[]>;

  // A fade of a range towards one colour (target null) or towards a table.
  struct Fade {
    int first = 0;
    int count = 0;
    const PALETTEENTRY* target = nullptr;
    Colour colour{};
    DWORD duration = 0;
  };

  static BOOL IsRange(int first, int count);
  void ReadDeviceEntries(int line);
  // The colours of the range `elapsed` ms into the fade from `start`, into the current table.
  void ComputeFadeColours(const Fade& fade, const PALETTEENTRY* start, DWORD elapsed);
  void WriteCurrentRange(const Fade& fade);
  // Puts the fade's final colours in place.
  void EndOn(const Fade& fade);
  void RunBlockingFade(const Fade& fade);
  BOOL StartFade(const Fade& fade);

  ListPosition m_position = 0;
  IDirectDrawPalette* m_palette = nullptr;
  Table m_current;
  Table m_saved;
  Fade m_fade;  // the timed fade
  Table m_fadeStart;
  DWORD m_fadeStartTime = 0;
  DWORD m_lastElapsed = 0;
  BOOL m_fading = FALSE;
};
