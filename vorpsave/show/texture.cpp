// The background's texture switch and its two renderers.
#include <cstdio>
#include <cstring>

#include "ddrawmgr/dirpal.h"
#include "ddrawmgr/dirsurf.h"
#include "platform/win/resources.h"
#include "vorpsave/show/vorpgame.h"

namespace {
constexpr int kTextures = 3;
constexpr int kTextureBytes = 64 * 64;
constexpr int kColourEntries = 256;
constexpr DWORD kSwitchFadeMs = 750;

// The bytes of bitmap resource `name`, or null when it is missing or too short to hold a 64 x 64
// picture with 256 colours after its header.
const BYTE* FindTextureBitmap(const char* name) {
  HMODULE module = GetModuleHandleA(nullptr);
  HRSRC found = FindResourceA(module, name, RT_BITMAP);
  if (found == nullptr) return nullptr;
  HGLOBAL loaded = LoadResource(module, found);
  if (loaded == nullptr) return nullptr;
  const BYTE* bytes = static_cast<const BYTE*>(LockResource(loaded));
  if (bytes == nullptr) return nullptr;
  const DWORD size = SizeofResource(module, found);
  DWORD headerSize = 0;
  if (size < sizeof headerSize) return nullptr;
  std::memcpy(&headerSize, bytes, sizeof headerSize);
  if (headerSize < 40 || headerSize > size || size - headerSize < kColourEntries * 4u + kTextureBytes) return nullptr;
  return bytes;
}
}  // namespace

BOOL CVorpGame::NextTexture() {
  if (m_module.sequence) return FALSE;
  if (GetMode() == GAME_MODE_FULLSCREEN) return LoadTextureResource();
  if (GetMode() == GAME_MODE_WINDOWED) return NextWindowedTexture();
  // A show that is not started has no texture to fill.
  return FALSE;
}

void CVorpGame::NextTextureName(char (&name)[24]) {
  ShowModule& show = m_module;
  if (++show.textureIndex > kTextures - 1) show.textureIndex = 0;
  std::snprintf(name, sizeof name, "BITMAP%i", show.textureIndex + 1);
}

void CVorpGame::SetColourTable(const PALETTEENTRY* entries) {
  for (int i = 0; i < kColourEntries; ++i) {
    m_colourTable[3 * i] = entries[i].peRed;
    m_colourTable[3 * i + 1] = entries[i].peGreen;
    m_colourTable[3 * i + 2] = entries[i].peBlue;
  }
}

BOOL CVorpGame::LoadTextureResource() {
  ShowModule& show = m_module;
  char name[24];
  NextTextureName(name);
  const BYTE* bitmap = FindTextureBitmap(name);
  if (bitmap == nullptr) return FALSE;

  DWORD headerSize;
  std::memcpy(&headerSize, bitmap, sizeof headerSize);
  std::memcpy(m_pTexture.get(), bitmap + headerSize + kColourEntries * 4, kTextureBytes);
  PALETTEENTRY entries[kColourEntries];
  const BYTE* colours = bitmap + 40;
  for (int i = 0; i < kColourEntries; ++i) {
    const BYTE blue = colours[4 * i], green = colours[4 * i + 1], red = colours[4 * i + 2];
    entries[i] = PALETTEENTRY{red, green, blue, 0};
  }
  SetColourTable(entries);

  if (m_pPalette != nullptr && m_pPrimary != nullptr && GetMode() == GAME_MODE_FULLSCREEN) {
    // The background goes dark, one frame is drawn with the new texture while the emblem keeps
    // still, and the new colours come up; the other pictures' colours are never touched.
    m_pPalette->FadeRangeToColor(kBackgroundEntries.first, kBackgroundEntries.count, 0, 0, 0, kSwitchFadeMs);
    show.freeze = true;
    RenderFullScreen(nullptr);
    show.freeze = false;
    m_pPalette->FadeRangeToEntries(kBackgroundEntries.first, kBackgroundEntries.count, entries, kSwitchFadeMs);
  }
  return TRUE;
}

void CVorpGame::DrawBackground(BYTE* locked) {
  const std::ptrdiff_t pitch = m_pBackBuffer->GetRowOffset(1) - m_pBackBuffer->GetRowOffset(0);
  if (m_bHighDetail) {
    DrawRotozoomHighFrame(locked, pitch, m_pTexture.get(), m_module.sine, m_view, m_backgroundPairs);
  } else {
    DrawRotozoomLowFrame(locked, pitch, m_pTexture.get(), m_module.sine, m_view);
  }
}
