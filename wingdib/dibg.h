// One 8-bit, 256-colour picture in memory: a device-independent bitmap with its own information
// block, its pixels and a table of row offsets that hides whether the rows lie bottom-up or
// top-down. With WinG in use the pixels belong to a WinG bitmap, so that they can go to the
// screen with WinG's transfers; otherwise they are a global memory block drawn with
// StretchDIBits. Failures raise the framework's exceptions: CMemoryException when memory cannot
// be had, CResourceException when a picture cannot be loaded.
#pragma once

#include "platform/framework/dc.h"
#include "platform/framework/object.h"
#include "platform/gdi/dib.h"
#include "platform/win/wintypes.h"
#include "wingdib/wingload.h"

class CPalId;
struct CheckedPicture;

// Where Load and Reload take a picture from; also the file types of CPalId::BuildFromFile.
constexpr int DIB_SOURCE_BMP = 1;
constexpr int DIB_SOURCE_PCX = 2;
constexpr int DIB_SOURCE_RESOURCE = 4;

class CDibG : public CObject {
 public:
  CDibG();
  ~CDibG() override;
  CDibG(const CDibG&) = delete;
  CDibG& operator=(const CDibG&) = delete;

  const char* GetRuntimeClassName() const override { return "CDibG"; }

  // Pixel memory and row table are there and the size is not empty.
  virtual BOOL IsValid() const;
  virtual BOOL IsOk() const { return IsValid(); }
  // This surface's bitmap is the one in the shared WinG device context.
  virtual BOOL IsSelected() const { return m_bSelected; }
  // Realises the palette around CreateCore.
  virtual void Create(int width, int height, CPalId* palette);
  virtual void Create(SIZE size, CPalId* palette) { Create(size.cx, size.cy, palette); }
  virtual void CopyFrom(CDibG* source) { Copy(source, TRUE); }
  // Picks LoadFromBMP, LoadFromPCX or LoadFromResource by the source code; any other does nothing.
  virtual void Load(const char* name, CPalId* palette, int source);
  virtual void Destroy();
  virtual void Reload(const char* name, CPalId* palette, int source);
  // A WinG device context of this surface's own, made or deleted; nothing else uses it.
  virtual void SetOwnDC(BOOL on);
  virtual void SetResourceModule(HMODULE module) { m_hResourceModule = module; }
  // Takes the source's pixels and colours when both have the same size; creates this surface
  // again when it was destroyed at that size.
  virtual CDibG* Assign(CDibG* source);
  // Whole memory rows and, with colours, the colour table; a surface not yet created is created
  // at the source's size first; surfaces of different sizes are left alone.
  virtual void Copy(CDibG* source, BOOL withColours);
  virtual void FlipVertical();
  virtual void FillColour(RGBQUAD colour) { Fill(NearestColour(colour)); }
  // Every byte, including the ones past the width in each memory row.
  virtual void Fill(BYTE index);
  // Right and bottom inclusive.
  virtual RECT* GetRect(RECT* rect) const;
  virtual SIZE* GetSize(SIZE* size) const;
  virtual int GetWidth() const { return m_info.header.biWidth; }
  virtual int GetHeight() const {
    return m_info.header.biHeight < 0 ? -m_info.header.biHeight : m_info.header.biHeight;
  }
  virtual int GetStride() const { return m_nStride; }
  virtual BITMAPINFO* GetBitmapInfo() { return reinterpret_cast<BITMAPINFO*>(&m_info); }
  virtual BYTE* GetBits() const { return m_pBits; }
  virtual int* GetRowTable() const { return m_pRowTable; }
  virtual int GetImageSize() const { return GetHeight() * m_nStride; }
  virtual CPalId* GetPalette() const { return m_pPalette; }
  // Pixel access through the row table. Reads outside the picture answer 0 and writes outside it
  // are dropped; the pointer and offset forms are the caller's to keep inside.
  virtual BYTE GetPixel(int x, int y) const;
  virtual BYTE GetPixel(POINT point) const { return GetPixel(point.x, point.y); }
  virtual BYTE* GetPixelPtr(int x, int y) const { return m_pBits + m_pRowTable[y] + x; }
  virtual BYTE* GetPixelPtr(POINT point) const { return GetPixelPtr(point.x, point.y); }
  virtual BYTE* GetRowPtr(int y) const { return m_pBits + m_pRowTable[y]; }
  virtual int GetPixelOffset(int x, int y) const { return m_pRowTable[y] + x; }
  virtual int GetPixelOffset(POINT point) const { return GetPixelOffset(point.x, point.y); }
  virtual int GetRowOffset(int y) const { return m_pRowTable[y]; }
  virtual void SetPixel(int x, int y, BYTE index);
  virtual void SetPixel(POINT point, BYTE index) { SetPixel(point.x, point.y, index); }
  // Colour matching over the colours of the palette applied last (entries 1 to 255; 0 is the
  // transparent colour and never an answer): an exact match, else the nearest.
  virtual int FindColour(RGBQUAD colour) const;
  virtual BYTE NearestColour(RGBQUAD colour) const;
  // Copies a rectangle of the source; the transparent form keeps the destination under source 0.
  // Both are cut to the two pictures.
  virtual void Blit(CDibG* source, const POINT* sourcePoint, const POINT* destPoint, const SIZE* size);
  virtual void BlitTransparent(CDibG* source, const POINT* sourcePoint, const POINT* destPoint, const SIZE* size);
  // Copies a packed block (rows of size.cx bytes, no gaps) to destPoint, cut to the picture.
  virtual void CopyFromMemory(const BYTE* source, const SIZE* size, const POINT* destPoint);
  // The second copy entry copies nothing.
  virtual void CopyFromMemoryAlt(const BYTE*, const SIZE*, const POINT*) {}

  // Drawing into a device context: through WinG's shared device context when WinG is in use and
  // the context is not printing, otherwise with StretchDIBits. Source rows count from the top.
  virtual HBITMAP SelectIntoWinGDC();
  virtual void Draw(CDC* dc, int x, int y, int width, int height, int sourceX, int sourceY, int sourceWidth,
                    int sourceHeight);
  virtual void Draw(CDC* dc, const RECT* dest, const RECT* source);
  virtual void Draw(CDC* dc, const RECT* dest);
  virtual void Draw(CDC* dc, int x, int y);
  virtual void Draw(CDC* dc, POINT point) { Draw(dc, point.x, point.y); }
  virtual void DrawArea(CDC* dc, int x, int y, int width, int height, int sourceX, int sourceY, int sourceWidth,
                        int sourceHeight);
  // Through the shared headers, for printing.
  virtual void PrintArea(CDC* dc, int x, int y, int width, int height, int sourceX, int sourceY, int sourceWidth,
                         int sourceHeight);
  // WinG transfers read the shared device context as it is: select this surface first.
  virtual void BlitToDC(CDC* dc, POINT dest, POINT source, SIZE size);
  virtual void StretchToDC(CDC* dc, POINT dest, SIZE destSize, POINT source, SIZE sourceSize);
  virtual void DrawShared(CDC* dc, const RECT* dest);
  virtual void DrawAreaShared(CDC* dc, int x, int y, int width, int height, int sourceX, int sourceY, int sourceWidth,
                              int sourceHeight);

  virtual void CreateCore(SIZE size, CPalId* palette) { CreateCore(size.cx, size.cy, palette); }
  // Sets the size, the palette and the colour table, and gets the pixels and the row table; does
  // nothing on a created surface.
  virtual void CreateCore(int width, int height, CPalId* palette);
  virtual BOOL IsCreated() const { return m_bCreated; }
  // Make-operations create the surface at the picture's size; refill-operations need a created
  // surface of that size. A palette not yet made gets the picture's colours.
  virtual void LoadFromResource(const char* name, CPalId* palette);
  virtual void LoadFromBMP(const char* path, CPalId* palette);
  virtual void LoadFromPCX(const char* path, CPalId* palette);
  virtual void ReloadFromResource(const char* name, CPalId* palette);
  virtual void ReloadFromBMP(const char* path, CPalId* palette);
  virtual void ReloadFromPCX(const char* path, CPalId* palette);
  // The stored module, or the program's own when none is stored.
  virtual HMODULE GetResourceModule() const;
  // Copies a whole picture of this size and stride; rows are reversed when its order is the other.
  virtual void SetBits(const BYTE* source, int sourceRowOrder);

 protected:
  virtual void SetWidth(int width);
  virtual void SetHeight(int height);
  virtual void AllocateBits();
  virtual void BuildRowTable();
  virtual void SetPalette(CPalId* palette);
  [[noreturn]] virtual void ThrowMemory() const;
  [[noreturn]] virtual void ThrowResource() const;

 private:
  // Gives back the bitmap or pixel block and the row table, whichever are held.
  void ReleaseMemory();
  // Without WinG on a palette display the colour table holds palette indices, which a refill
  // writes back after the picture's colours went there.
  static bool ColoursAreIndices();
  void WriteIndexColours();
  // The work of the make- and refill-operations, once the picture has passed its checks.
  void MakeFrom(const CheckedPicture& picture, CPalId* palette);
  void RefillFrom(const CheckedPicture& picture, CPalId* palette);

  DibInfoBlock m_info{};
  HBITMAP m_hBitmap = nullptr;
  int m_nStride = 0;
  BYTE* m_pBits = nullptr;
  int* m_pRowTable = nullptr;
  BOOL m_bCreated = FALSE;
  BOOL m_bSelected = FALSE;
  HDC m_hOwnDC = nullptr;
  CPalId* m_pPalette = nullptr;
  HMODULE m_hResourceModule = nullptr;
  // The global blocks behind the pixels (without WinG) and the row table.
  HGLOBAL m_hBitsBlock = nullptr;
  HGLOBAL m_hRowBlock = nullptr;
};
