// Libraries looked up by name at run time. The program never loads code from disk: the only
// libraries it can find are the ones built into it and registered here under their file names.
// Tests register fake ones the same way.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/win/resources.h"
#include "platform/win/wintypes.h"

using FARPROC = void (*)();

// The system's error mode. A library that is not there is always answered with null and never
// with a message box; the mode is kept so that callers can set it and put the old one back.
constexpr UINT SEM_FAILCRITICALERRORS = 0x0001;
constexpr UINT SEM_NOOPENFILEERRORBOX = 0x8000;
UINT SetErrorMode(UINT mode);

// A library built into the program: its file name and the entry points it exports by name.
struct BuiltinLibrary : HINSTANCE__ {
  std::string fileName;
  std::vector<std::pair<std::string, FARPROC>> exports;
  int references = 0;  // LoadLibraryA calls not yet matched by FreeLibrary
};

// Registers a library under its file name (matched without regard to case); the object must
// outlive its registration. Unregistering forgets it.
void RegisterBuiltinLibrary(BuiltinLibrary* library);
void UnregisterBuiltinLibrary(BuiltinLibrary* library);

// The registered library with exactly this file name, or null. A name with a folder in it is
// never a registered library.
HMODULE LoadLibraryA(LPCSTR fileName);
FARPROC GetProcAddress(HMODULE module, LPCSTR procName);
BOOL FreeLibrary(HMODULE module);
