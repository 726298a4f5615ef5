// The background's texture switch and its two renderers.
#include <cstdio>
#include <cstring>

#include "ddrawmgr/dirpal.h"
#include "ddrawmgr/dirsurf.h"
#include "platform/win/resources.h"
#include "vorpsave/show/vorpgame.h"
#include "vorpsave/show_logic/texture_bitmap.h"

namespace {
constexpr int kTextures = 3;
constexpr int kColourEntries = 256;
constexpr DWORD kSwitchFadeMs = 750;

// The parts of bitmap resource `name`, or nulls when it is missing or too short.
TextureBitmap FindTextureBitmap(const char* name) {
  HMODULE module = GetModuleHandleA(nullptr);
  HRSRC found = FindResourceA(module, name, RT_BITMAP);
  if (found == nullptr) return {};
  HGLOBAL loaded = LoadResource(module, found);
  if (loaded == nullptr) return {};
  const BYTE* bytes = static_cast<const BYTE*>(LockResource(loaded));
  if (bytes == nullptr) return {};
  return ReadTextureBitmap(std::span<const BYTE>(bytes, SizeofResource(module, found)));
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
  const TextureBitmap bitmap = FindTextureBitmap(name);
  if (bitmap.pixels == nullptr) return FALSE;

  std::memcpy(m_pTexture.get(), bitmap.pixels, kTexturePixels);
  PALETTEENTRY entries[kColourEntries];
  const BYTE* colours = bitmap.colours;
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
