// Window classes, registered by name and found by name or atom.
#include <vector>

#include "platform/win/strings.h"
#include "platform/win/window.h"
#include "platform/win/window_system.h"

namespace winsys {
namespace {

struct RegisteredClass {
  std::string name;
  WNDCLASSA cls;
  ATOM atom;
};
std::vector<RegisteredClass> g_classes;
ATOM g_lastAtom = 0xC000;  // atoms of classes are kept apart from small resource numbers

RegisteredClass* Lookup(LPCSTR className) {
  if (!className) return nullptr;
  for (RegisteredClass& c : g_classes) {
    if (IS_INTRESOURCE(className) ? c.atom == RESOURCE_ID(className) : lstrcmpiA(c.name.c_str(), className) == 0)
      return &c;
  }
  return nullptr;
}

}  // namespace

const WNDCLASSA* FindClass(LPCSTR className, std::string* name) {
  const RegisteredClass* c = Lookup(className);
  if (!c) return nullptr;
  if (name) *name = c->name;
  return &c->cls;
}

}  // namespace winsys

ATOM RegisterClassA(const WNDCLASSA* wndClass) {
  if (!wndClass || !wndClass->lpfnWndProc || !wndClass->lpszClassName ||
      IS_INTRESOURCE(wndClass->lpszClassName) || !*wndClass->lpszClassName ||
      winsys::Lookup(wndClass->lpszClassName))
    return 0;
  winsys::RegisteredClass c{wndClass->lpszClassName, *wndClass, ++winsys::g_lastAtom};
  // The record keeps its own copy of the name; the caller's string may not outlive the call.
  winsys::g_classes.push_back(std::move(c));
  winsys::g_classes.back().cls.lpszClassName = nullptr;
  winsys::g_classes.back().cls.lpszMenuName = nullptr;
  return winsys::g_classes.back().atom;
}

BOOL GetClassInfoA(HINSTANCE, LPCSTR className, WNDCLASSA* wndClass) {
  winsys::RegisteredClass* c = winsys::Lookup(className);
  if (!c || !wndClass) return FALSE;
  *wndClass = c->cls;
  wndClass->lpszClassName = c->name.c_str();
  return TRUE;
}

BOOL UnregisterClassA(LPCSTR className, HINSTANCE) {
  winsys::RegisteredClass* c = winsys::Lookup(className);
  if (!c) return FALSE;
  std::erase_if(winsys::g_classes, [&](const winsys::RegisteredClass& each) { return &each == c; });
  return TRUE;
}
