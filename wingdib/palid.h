// The windowed drawing backend's palette: 256 colours from a colour table, a BMP or PCX file or
// the system palette. On a palette display, asked for it, it becomes an identity palette: its
// first and last entries are the system's reserved colours and the ones between are marked
// PC_RESERVED after the system palette has been emptied, so that realising it puts index i on
// system entry i.
#pragma once

#include "platform/framework/file.h"
#include "platform/framework/gdi_objects.h"
#include "platform/gdi/dib.h"
#include "platform/win/wintypes.h"

class CPalId : public CPalette {
 public:
  CPalId() = default;

  const char* GetRuntimeClassName() const override { return "CPalId"; }

  // Builds from 256 entries: (red, green, blue) triples, (blue, green, red, -) quads, or
  // (blue, green, red) triples. A build needs a palette that is not made (Release first).
  virtual void BuildFromRGB(const BYTE* colours, BOOL identity);
  virtual void BuildFromRGBQuads(const BYTE* colours, BOOL identity);
  virtual void BuildFromBGR(const BYTE* colours, BOOL identity);
  // DIB_SOURCE_BMP or DIB_SOURCE_PCX; any other type does nothing.
  virtual void BuildFromFile(const char* path, int fileType, BOOL identity);
  virtual void BuildFromSystem(BOOL identity);
  virtual void CreateFromRGB(const BYTE* colours, BOOL identity) { BuildFromRGB(colours, identity); }
  virtual void CreateFromRGBQuads(const BYTE* colours, BOOL identity) { BuildFromRGBQuads(colours, identity); }
  virtual void CreateFromBGR(const BYTE* colours, BOOL identity) { BuildFromBGR(colours, identity); }
  virtual void CreateFromFile(const char* path, int fileType, BOOL identity) {
    BuildFromFile(path, fileType, identity);
  }
  virtual void CreateFromSystem(BOOL identity) { BuildFromSystem(identity); }
  // Deletes the palette handle; the object may be built again.
  virtual void Release();
  virtual void ReleasePalette() { Release(); }
  // The 256 colours as (blue, green, red, 0); leaves the output alone when not made.
  virtual void GetColours(RGBQUAD* colours);
  virtual BOOL IsCreated() const { return m_bCreated; }
  virtual BOOL IsReady() const { return IsCreated(); }
  // The colour table of a BMP file, or the 768-byte palette at the end of a PCX file.
  virtual void LoadBMPColours(const char* path, BOOL identity);
  virtual void LoadPCXColours(const char* path, BOOL identity);

 protected:
  [[noreturn]] virtual void ThrowMemory() const;
  [[noreturn]] virtual void ThrowResource() const;

 private:
  // 256 colours as (red, green, blue) entries with flags 0.
  void Build(const PALETTEENTRY* colours, BOOL identity);
  // The 256 colours that `read` finds in the file, as (blue, green, red, -) entries.
  void BuildFromFileColours(const char* path, BOOL (*read)(CFile&, BYTE*), BOOL identity);

  BOOL m_bCreated = FALSE;
};

// Empties the system palette's free entries, so that the next palette realised lands in order.
void ClearSystemPalette();
