// The show in a window: the background drawn into a 640 x 480 picture that is painted with its
// own palette, and the texture switch that makes both. The saver itself always runs full screen.
#include <cstring>
#include <memory>

#include "platform/framework/exceptions.h"
#include "vorpsave/show/vorpgame.h"
#include "wingdib/dibg.h"
#include "wingdib/palid.h"

namespace {
constexpr int kColourEntries = 256;
}  // namespace

void CVorpGame::RedrawWindowed(CDC* pDC) {
  // Nothing to paint before the first windowed texture switch has made the picture.
  if (m_pWindowedDib == nullptr || m_pWindowedPalette == nullptr) return;
  pDC->SelectPalette(m_pWindowedPalette, FALSE);
  pDC->RealizePalette();
  m_pWindowedDib->Draw(pDC, 0, 0);
}

void CVorpGame::DrawRotozoomWindowed(CDibG* picture, const BYTE* texture, int angle) {
  if (picture == nullptr || !picture->IsValid() || picture->GetWidth() < kRotozoomWidth ||
      picture->GetHeight() < kRotozoomHeight)
    return;
  RotozoomView view = m_view;
  view.angle = angle;
  // The picture's rows lie one stride apart in either row order, up or down in memory, so the
  // renderer walks them from row 0's address by the distance to row 1's.
  BYTE* first = picture->GetRowPtr(0);
  DrawRotozoomHighFrame(first, picture->GetRowPtr(1) - first, texture, m_module.sine, view, m_backgroundPairs);
}

BOOL CVorpGame::NextWindowedTexture() {
  char name[24];
  NextTextureName(name);

  if (m_pWindowedPalette == nullptr)
    m_pWindowedPalette = new CPalId;
  else if (m_pWindowedPalette->IsCreated())
    m_pWindowedPalette->ReleasePalette();
  // A texture that cannot be loaded or a picture that cannot be made leaves the switch undone;
  // the framework's exceptions stop here rather than end the program.
  try {
    {
      CDibG texture;
      texture.Load(name, m_pWindowedPalette, DIB_SOURCE_RESOURCE);
      if (texture.GetWidth() != kTextureSize || texture.GetHeight() != kTextureSize) return FALSE;
      // The bottom picture row first, as the full-screen switch takes the resource's rows, so that
      // the plane looks the same whichever row order the pictures have in memory.
      for (int row = 0; row < kTextureSize; ++row)
        std::memcpy(m_pTexture.get() + row * kTextureSize, texture.GetRowPtr(kTextureSize - 1 - row), kTextureSize);
    }
    PALETTEENTRY entries[kColourEntries] = {};
    m_pWindowedPalette->GetPaletteEntries(0, kColourEntries, entries);
    SetColourTable(entries);
    if (m_pWindowedDib != nullptr) {
      m_pWindowedDib->Destroy();
      delete m_pWindowedDib;
      m_pWindowedDib = nullptr;
    }
    auto picture = std::make_unique<CDibG>();
    picture->Create(kRotozoomWidth, kRotozoomHeight, m_pWindowedPalette);
    m_pWindowedDib = picture.release();
  } catch (CException* e) {
    e->Delete();
    return FALSE;
  }
  return TRUE;
}

void CVorpGame::ReleaseWindowed() {
  // The picture first: it draws with the palette.
  delete m_pWindowedDib;
  m_pWindowedDib = nullptr;
  delete m_pWindowedPalette;
  m_pWindowedPalette = nullptr;
}
