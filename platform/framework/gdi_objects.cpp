#include "platform/framework/gdi_objects.h"

#include <map>
#include <memory>

namespace {

std::map<HGDIOBJ, CGdiObject*>& Holders() {
  static std::map<HGDIOBJ, CGdiObject*> holders;
  return holders;
}

// A palette object that only names a handle, for FromHandle.
class CStandInPalette : public CPalette {
 public:
  explicit CStandInPalette(HPALETTE hPalette) { m_hObject = hPalette; }
  ~CStandInPalette() override { m_hObject = nullptr; }
};

}  // namespace

CGdiObject::~CGdiObject() { DeleteObject(); }

BOOL CGdiObject::Attach(HGDIOBJ hObject) {
  if (hObject == nullptr || m_hObject != nullptr) return FALSE;
  m_hObject = hObject;
  Holders()[hObject] = this;
  return TRUE;
}

HGDIOBJ CGdiObject::Detach() {
  HGDIOBJ held = m_hObject;
  if (held != nullptr) {
    auto found = Holders().find(held);
    // If another object has since attached the same handle, the entry is that object's and must
    // stay.
    if (found != Holders().end() && found->second == this) Holders().erase(found);
  }
  m_hObject = nullptr;
  return held;
}

BOOL CGdiObject::DeleteObject() {
  if (m_hObject == nullptr) return FALSE;
  return ::DeleteObject(Detach());
}

CGdiObject* CGdiObject::Holder(HGDIOBJ hObject) {
  auto found = Holders().find(hObject);
  return found == Holders().end() ? nullptr : found->second;
}

CPalette* CPalette::FromHandle(HPALETTE hPalette) {
  if (hPalette == nullptr) return nullptr;
  if (auto* held = dynamic_cast<CPalette*>(Holder(hPalette))) return held;
  // Never destroyed, like the handles they stand for.
  static auto* const standIns = new std::map<HPALETTE, std::unique_ptr<CStandInPalette>>;
  auto& standIn = (*standIns)[hPalette];
  if (!standIn) standIn = std::make_unique<CStandInPalette>(hPalette);
  return standIn.get();
}

BOOL CPalette::CreatePalette(const LOGPALETTE* lpLogPalette) {
  if (m_hObject != nullptr) return FALSE;
  // A failed creation gives null, which Attach refuses, so the failure comes back as FALSE.
  return Attach(::CreatePalette(lpLogPalette));
}

UINT CPalette::GetPaletteEntries(UINT nStartIndex, UINT nNumEntries, LPPALETTEENTRY lpPaletteColors) const {
  return ::GetPaletteEntries(*this, nStartIndex, nNumEntries, lpPaletteColors);
}
