/*
 * Keeps a palette's entries in memory beside the DirectDraw palette and moves ranges of them to
 * new colours, at once or over time. Both kinds of fade read the device's entries into m_current,
 * copy them as a fixed start, work out each step from that start and the elapsed milliseconds, and
 * finish by setting the exact target. The blocking kind loops until it is done, while the timed
 * kind keeps its state in members and moves on with each UpdateFade. Nothing reaches the device
 * before Create has succeeded, since a null m_palette turns the calls away.
 */
#include "ddrawmgr/dirpal.h"

#include <algorithm>
#include <cstdint>

#include "ddrawmgr/ddrawmgr.h"
#include "ddrawmgr/ddreport.h"
#include "platform/win/clock.h"

namespace {
constexpr char kUnit[] = "DIRPAL";
// Stands for no step written yet. A step is written only while elapsed is below the duration, so a
// real elapsed time cannot equal it.
constexpr DWORD kNoElapsed = 0xFFFFFFFFU;

// start + (target - start) * elapsed / duration, truncated towards zero. Elapsed stays below the
// duration, so the value lies between start and target; the product is taken in 64 bits so that
// long fades cannot overflow it.
BYTE Between(BYTE start, BYTE target, DWORD elapsed, DWORD duration) {
  // The span is signed so that colours can also fall: from 200 to 100, 10 ms into 40, it is -100,
  // and 200 + (-1000 / 40) gives 175.
  const std::int64_t span = static_cast<std::int64_t>(target) - start;
  return static_cast<BYTE>(start + span * elapsed / static_cast<std::int64_t>(duration));
}

// Without a manager or its DirectDraw object there is no wait, and the caller's write follows at
// once.
void WaitForBlank() {
  if (g_pDirectDrawMgr && g_pDirectDrawMgr->GetDirectDraw()) {
    g_pDirectDrawMgr->GetDirectDraw()->WaitForVerticalBlank(DDWAITVB_BLOCKBEGIN, nullptr);
  }
}
}  // namespace

BOOL CDirPalette::IsRange(int first, int count) {
  // Subtracting from the size avoids the overflow that first + count could have. With first 250, a
  // count of 6 passes and 7 is refused; a count of 0 is a valid, empty range.
  return first >= 0 && count >= 0 && count <= kPaletteEntries - first;
}

BOOL CDirPalette::Create(IDirectDraw* dd, const PALETTEENTRY* entries, DWORD caps) {
  if (dd == nullptr || entries == nullptr) return FALSE;
  m_current = std::make_unique<PALETTEENTRY[]>(kPaletteEntries);
  std::copy_n(entries, kPaletteEntries, m_current.get());
  m_saved = std::make_unique<PALETTEENTRY[]>(kPaletteEntries);
  const HRESULT hr = dd->CreatePalette(caps, entries, &m_palette, nullptr);
  if (hr != DD_OK) {
    ReportDDResult(kUnit, __LINE__, hr);
    m_palette = nullptr;
    return FALSE;
  }
  return TRUE;
}

BOOL CDirPalette::CreateFromRGB(IDirectDraw* dd, const BYTE* rgb, DWORD caps) {
  if (rgb == nullptr) return FALSE;
  PALETTEENTRY entries[kPaletteEntries];
  for (int i = 0; i < kPaletteEntries; ++i) {
    entries[i] = {rgb[3 * i], rgb[3 * i + 1], rgb[3 * i + 2], 0};
  }
  return Create(dd, entries, caps);
}

void CDirPalette::Destroy() {
  m_position = 0;
  m_palette = nullptr;
  m_current.reset();
  m_saved.reset();
  m_fadeStart.reset();
  m_fade.target = nullptr;
  // A timed fade still running is dropped without its final colours, as there is no palette left
  // to take them.
  m_fading = FALSE;
}

HRESULT CDirPalette::SetEntries(int first, int count, const PALETTEENTRY* entries, DWORD) {
  if (!IsRange(first, count) || (count > 0 && entries == nullptr)) return DDERR_INVALIDPARAMS;
  if (m_palette == nullptr) return DDERR_INVALIDOBJECT;
  // The copy in memory changes before the device does, and keeps the new entries even if the
  // device call fails.
  std::copy_n(entries, count, m_current.get() + first);
  WaitForBlank();
  return m_palette->SetEntries(0, static_cast<DWORD>(first), static_cast<DWORD>(count), entries);
}

void CDirPalette::Save() {
  if (m_palette == nullptr) return;
  if (!m_saved) m_saved = std::make_unique<PALETTEENTRY[]>(kPaletteEntries);
  const HRESULT hr = m_palette->GetEntries(0, 0, kPaletteEntries, m_saved.get());
  if (hr != DD_OK) {
    ReportDDResult(kUnit, __LINE__, hr);
    // What the program last put into the palette is what it holds. A table left as it was would
    // have a fade back to the saved entries fade to whatever it held before: at the show's start,
    // nothing, and so a black screen.
    std::copy_n(m_current.get(), kPaletteEntries, m_saved.get());
  }
}

void CDirPalette::RestoreSaved(int) {
  if (!m_saved || m_palette == nullptr) return;
  std::copy_n(m_saved.get(), kPaletteEntries, m_current.get());
  WaitForBlank();
  m_palette->SetEntries(0, 0, kPaletteEntries, m_saved.get());
}

HRESULT CDirPalette::SetRangeColor(int first, int count, BYTE red, BYTE green, BYTE blue,
                                   DWORD setFlags) {
  if (!IsRange(first, count)) {
    ReportDDResult(kUnit, __LINE__, DDERR_INVALIDPARAMS);
    return DDERR_INVALIDPARAMS;
  }
  if (m_palette == nullptr) return DDERR_INVALIDOBJECT;
  for (int i = first; i < first + count; ++i) {
    // Only the colours change; each entry keeps its flags byte.
    m_current[i].peRed = red;
    m_current[i].peGreen = green;
    m_current[i].peBlue = blue;
  }
  const HRESULT hr = m_palette->SetEntries(setFlags, static_cast<DWORD>(first),
                                           static_cast<DWORD>(count), m_current.get() + first);
  if (hr != DD_OK) ReportDDResult(kUnit, __LINE__, hr);
  return hr;
}

void CDirPalette::ReadDeviceEntries(int line) {
  // This overwrites m_current, so a fade starts from what the device holds. The line comes from
  // the caller, so that a report points to the fade that asked.
  const HRESULT hr = m_palette->GetEntries(0, 0, kPaletteEntries, m_current.get());
  if (hr != DD_OK) ReportDDResult(kUnit, line, hr);
}

void CDirPalette::ComputeFadeColours(const Fade& fade, const PALETTEENTRY* start, DWORD elapsed) {
  for (int i = fade.first; i < fade.first + fade.count; ++i) {
    // The target table is indexed by palette entry, not from the start of the range: a fade of
    // entries 10 to 19 reads target[10] to target[19].
    const Colour to = fade.target ? Colour{fade.target[i].peRed, fade.target[i].peGreen, fade.target[i].peBlue}
                                  : fade.colour;
    // Each step is worked out from the fixed start and not from the step before, so rounding
    // errors do not add up.
    m_current[i].peRed = Between(start[i].peRed, to.red, elapsed, fade.duration);
    m_current[i].peGreen = Between(start[i].peGreen, to.green, elapsed, fade.duration);
    m_current[i].peBlue = Between(start[i].peBlue, to.blue, elapsed, fade.duration);
  }
}

void CDirPalette::WriteCurrentRange(const Fade& fade) {
  m_palette->SetEntries(0, static_cast<DWORD>(fade.first), static_cast<DWORD>(fade.count),
                        m_current.get() + fade.first);
}

// The steps stop short of the duration, so the exact target is set only here. A table also brings
// its flags bytes, which the steps leave alone.
void CDirPalette::EndOn(const Fade& fade) {
  if (fade.target) {
    SetEntries(fade.first, fade.count, fade.target + fade.first);
  } else {
    SetRangeColor(fade.first, fade.count, fade.colour.red, fade.colour.green, fade.colour.blue, 0);
  }
}

void CDirPalette::RunBlockingFade(const Fade& fade) {
  ReadDeviceEntries(__LINE__);
  Table start = std::make_unique<PALETTEENTRY[]>(kPaletteEntries);
  std::copy_n(m_current.get(), kPaletteEntries, start.get());
  // The first colours are those of 10 ms in, shown before any time has passed; a fade that short
  // goes straight to its end.
  DWORD elapsed = 10;
  // Differs from elapsed so that the first pass writes; later passes within the same millisecond
  // write nothing.
  DWORD last = 9;
  const DWORD t0 = timeGetTime();
  while (fade.duration > elapsed) {
    if (elapsed != last) {
      ComputeFadeColours(fade, start.get(), elapsed);
      WriteCurrentRange(fade);
      last = elapsed;
    }
    // Unsigned subtraction stays right when the clock wraps: from 0xFFFFFFF0 to 0x10 is 32 ms.
    elapsed = timeGetTime() - t0;
  }
  EndOn(fade);
}

void CDirPalette::FadeRangeToColor(int first, int count, BYTE red, BYTE green, BYTE blue,
                                   DWORD durationMs) {
  if (!IsRange(first, count) || m_palette == nullptr) return;
  RunBlockingFade({first, count, nullptr, {red, green, blue}, durationMs});
}

void CDirPalette::FadeRangeToEntries(int first, int count, const PALETTEENTRY* target,
                                     DWORD durationMs) {
  if (!IsRange(first, count) || target == nullptr || m_palette == nullptr) return;
  RunBlockingFade({first, count, target, {}, durationMs});
}

BOOL CDirPalette::StartFade(const Fade& fade) {
  if (!IsRange(fade.first, fade.count) || m_palette == nullptr) return FALSE;
  // The old fade jumps to its final colours before m_fade is replaced and the device is read;
  // otherwise its range would be left halfway wherever the new fade does not cover it.
  if (m_fading) FinishFade();
  ReadDeviceEntries(__LINE__);
  m_fade = fade;
  m_fadeStartTime = timeGetTime();
  m_lastElapsed = kNoElapsed;
  if (!m_fadeStart) m_fadeStart = std::make_unique<PALETTEENTRY[]>(kPaletteEntries);
  std::copy_n(m_current.get(), kPaletteEntries, m_fadeStart.get());
  m_fading = TRUE;
  // Writes the first step at once. With a duration of 0 the fade ends here, so FALSE can mean
  // already finished as well as refused.
  return UpdateFade();
}

BOOL CDirPalette::StartFadeToColor(int first, int count, BYTE red, BYTE green, BYTE blue,
                                   DWORD durationMs) {
  return StartFade({first, count, nullptr, {red, green, blue}, durationMs});
}

BOOL CDirPalette::StartFadeToEntries(int first, int count, const PALETTEENTRY* target,
                                     DWORD durationMs) {
  if (target == nullptr) return FALSE;
  return StartFade({first, count, target, {}, durationMs});
}

BOOL CDirPalette::UpdateFade() {
  if (!m_fading) return FALSE;
  const DWORD elapsed = timeGetTime() - m_fadeStartTime;
  if (elapsed >= m_fade.duration) {
    FinishFade();
    return FALSE;
  }
  if (elapsed != m_lastElapsed) {
    ComputeFadeColours(m_fade, m_fadeStart.get(), elapsed);
    WriteCurrentRange(m_fade);
    m_lastElapsed = elapsed;
  }
  return TRUE;
}

// Also ends a fade early, going straight to its final colours from wherever it stands.
void CDirPalette::FinishFade() {
  if (!m_fading) return;
  m_fading = FALSE;
  EndOn(m_fade);
  // The table belongs to the caller and need not outlive the fade, so the pointer is dropped.
  m_fade.target = nullptr;
}
