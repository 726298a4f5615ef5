// Drawing objects as framework objects: CGdiObject holds one handle and deletes it with itself;
// CPalette is the one kind the program uses.
#pragma once

#include "platform/framework/object.h"
#include "platform/gdi/gdi_object.h"
#include "platform/gdi/palette.h"
#include "platform/win/wintypes.h"

class CGdiObject : public CObject {
 public:
  CGdiObject() = default;
  // A handle still held is deleted with the object.
  ~CGdiObject() override;
  const char* GetRuntimeClassName() const override { return "CGdiObject"; }

  HGDIOBJ m_hObject = nullptr;
  HGDIOBJ GetSafeHandle() const { return m_hObject; }

  // Takes the handle; a null one is ignored (FALSE), and so is any handle while one is held,
  // which would otherwise be lost undeleted.
  BOOL Attach(HGDIOBJ hObject);
  // Gives the handle up without deleting it.
  HGDIOBJ Detach();
  // Deletes the handle held, if any, and detaches it; FALSE when there was none.
  BOOL DeleteObject();

 protected:
  // The object that holds the handle, or null.
  static CGdiObject* Holder(HGDIOBJ hObject);
};

class CPalette : public CGdiObject {
 public:
  const char* GetRuntimeClassName() const override { return "CPalette"; }

  operator HPALETTE() const { return static_cast<HPALETTE>(m_hObject); }
  // The object that holds the palette, or, for a palette that no object holds (the stock one), a
  // stand-in that lives as long as the program and never deletes it. Null for a null handle.
  static CPalette* FromHandle(HPALETTE hPalette);

  // Makes the palette from the record and holds it; FALSE when it cannot be made or a palette
  // is already held.
  BOOL CreatePalette(const LOGPALETTE* lpLogPalette);
  UINT GetPaletteEntries(UINT nStartIndex, UINT nNumEntries, LPPALETTEENTRY lpPaletteColors) const;
};
