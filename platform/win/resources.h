// Resources of a module: pictures, sounds, icons, the cursor, the string table and the dialog
// templates, looked up by name or number and type. The program's own module is the one embedded
// at build time; tests build modules in memory and install them in its place.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/win/wintypes.h"

// Resource types given by number. A type given by name (such as "WAVE") is a plain string.
inline LPCSTR RT_CURSOR = MAKEINTRESOURCEA(1);
inline LPCSTR RT_BITMAP = MAKEINTRESOURCEA(2);
inline LPCSTR RT_ICON = MAKEINTRESOURCEA(3);
inline LPCSTR RT_DIALOG = MAKEINTRESOURCEA(5);
inline LPCSTR RT_STRING = MAKEINTRESOURCEA(6);

// A resource name or type: a number, or a name compared without regard to case.
struct ResourceKey {
  WORD id = 0;  // nonzero: given by number
  std::string name;

  static ResourceKey From(LPCSTR nameOrId);
  bool Matches(LPCSTR nameOrId) const;
};

struct HRSRC__ {};
struct HGLOBAL__ {};

// One resource. It is its own find handle and its own loaded handle.
struct ResourceEntry : HRSRC__, HGLOBAL__ {
  ResourceKey type;
  ResourceKey name;
  std::span<const BYTE> bytes;
  std::vector<BYTE> owned;  // the bytes of a resource added by copy
  bool failLoad = false;    // test faults: LoadResource or LockResource refuses this one
  bool failLock = false;
};

struct HINSTANCE__ {};

class ResourceModule : public HINSTANCE__ {
 public:
  ResourceModule() = default;
  ResourceModule(const ResourceModule&) = delete;
  ResourceModule& operator=(const ResourceModule&) = delete;

  // Adds a resource whose bytes live as long as the program (the embedded ones).
  ResourceEntry& AddStatic(LPCSTR type, LPCSTR name, std::span<const BYTE> bytes);
  // Adds a resource holding a copy of the bytes.
  ResourceEntry& Add(LPCSTR type, LPCSTR name, std::vector<BYTE> bytes);
  ResourceEntry& AddString(UINT id, const std::string& text);

  ResourceEntry* Find(LPCSTR name, LPCSTR type);
  const std::vector<std::unique_ptr<ResourceEntry>>& Entries() const { return entries_; }

 private:
  std::vector<std::unique_ptr<ResourceEntry>> entries_;
};

// The module whose resources the program uses. Installing null restores the embedded one.
ResourceModule& ProgramModule();
void SetProgramModule(ResourceModule* module);

HMODULE GetModuleHandleA(LPCSTR moduleName);
HRSRC FindResourceA(HMODULE module, LPCSTR name, LPCSTR type);
HGLOBAL LoadResource(HMODULE module, HRSRC resource);
LPVOID LockResource(HGLOBAL loaded);
DWORD SizeofResource(HMODULE module, HRSRC resource);
BOOL FreeResource(HGLOBAL loaded);
// Copies string `id` of the string table into the buffer, cut to fit; returns its length, 0 when
// there is no such string.
int LoadStringA(HINSTANCE module, UINT id, LPSTR buffer, int bufferMax);
