/*
 * Keeps one process-wide list of built-in libraries and answers handle lookups from it. A handle
 * is the address of the registered object itself, so LoadLibraryA only counts a reference, while
 * GetProcAddress and FreeLibrary first look the handle up in the list and refuse it once its count
 * is zero.
 */
#include "platform/win/modules.h"

#include <algorithm>

#include "platform/win/strings.h"

namespace {
std::vector<BuiltinLibrary*>& Registered() {
  static std::vector<BuiltinLibrary*> libraries;
  return libraries;
}

UINT g_errorMode = 0;

// Only handles that LoadLibraryA gave out are trusted.
BuiltinLibrary* Known(HMODULE module) {
  for (BuiltinLibrary* library : Registered())
    if (static_cast<HINSTANCE__*>(library) == module) return library;
  return nullptr;
}
}  // namespace

UINT SetErrorMode(UINT mode) {
  const UINT previous = g_errorMode;
  g_errorMode = mode;
  return previous;
}

void RegisterBuiltinLibrary(BuiltinLibrary* library) {
  // Removing it first keeps a library registered twice in the list once, now last in search order.
  UnregisterBuiltinLibrary(library);
  Registered().push_back(library);
}

void UnregisterBuiltinLibrary(BuiltinLibrary* library) {
  auto& libraries = Registered();
  libraries.erase(std::remove(libraries.begin(), libraries.end(), library), libraries.end());
}

HMODULE LoadLibraryA(LPCSTR fileName) {
  if (fileName == nullptr) return nullptr;
  for (BuiltinLibrary* library : Registered()) {
    if (lstrcmpiA(library->fileName.c_str(), fileName) == 0) {
      ++library->references;
      return library;
    }
  }
  return nullptr;
}

FARPROC GetProcAddress(HMODULE module, LPCSTR procName) {
  BuiltinLibrary* library = Known(module);
  // An entry asked for by number is refused here, because the loop below compares procName as
  // text.
  if (library == nullptr || library->references == 0 || procName == nullptr || IS_INTRESOURCE(procName))
    return nullptr;
  for (const auto& [name, entry] : library->exports)
    if (name == procName) return entry;
  return nullptr;
}

BOOL FreeLibrary(HMODULE module) {
  BuiltinLibrary* library = Known(module);
  if (library == nullptr || library->references == 0) return FALSE;
  --library->references;
  return TRUE;
}
