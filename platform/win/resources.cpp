/*
 * Holds resources in modules in memory and answers the Windows resource calls from them. A lookup
 * turns a module handle, null meaning the program's module, into a ResourceModule and searches it
 * for a ResourceEntry; that one pointer then serves as find handle and loaded handle, so the later
 * calls only read the entry. The program's module is the installed one or else the embedded one,
 * chosen anew at each call, so a handle found before SetProgramModule still points into the module
 * it came from.
 */
#include "platform/win/resources.h"

#include <algorithm>
#include <cstring>

#include "platform/win/embedded_resources.h"
#include "platform/win/strings.h"

ResourceKey ResourceKey::From(LPCSTR nameOrId) {
  ResourceKey key;
  if (IS_INTRESOURCE(nameOrId))
    key.id = RESOURCE_ID(nameOrId);
  else
    key.name = nameOrId;
  return key;
}

bool ResourceKey::Matches(LPCSTR nameOrId) const {
  // Null has to go first: IS_INTRESOURCE takes it for the number 0.
  if (nameOrId == nullptr) return false;
  if (IS_INTRESOURCE(nameOrId)) return id != 0 && id == RESOURCE_ID(nameOrId);
  // The id test keeps a numbered key, whose name is empty, from matching an empty name.
  return id == 0 && lstrcmpiA(name.c_str(), nameOrId) == 0;
}

ResourceEntry& ResourceModule::AddStatic(LPCSTR type, LPCSTR name, std::span<const BYTE> bytes) {
  auto entry = std::make_unique<ResourceEntry>();
  entry->type = ResourceKey::From(type);
  entry->name = ResourceKey::From(name);
  entry->bytes = bytes;
  entries_.push_back(std::move(entry));
  return *entries_.back();
}

ResourceEntry& ResourceModule::Add(LPCSTR type, LPCSTR name, std::vector<BYTE> bytes) {
  ResourceEntry& entry = AddStatic(type, name, {});
  entry.owned = std::move(bytes);
  // Set after the move, so that the span points at the storage the entry keeps. The entry lives on
  // the heap, so growth of entries_ moves neither.
  entry.bytes = entry.owned;
  return entry;
}

ResourceEntry& ResourceModule::AddString(UINT id, const std::string& text) {
  return Add(RT_STRING, MAKEINTRESOURCEA(static_cast<WORD>(id)), std::vector<BYTE>(text.begin(), text.end()));
}

ResourceEntry* ResourceModule::Find(LPCSTR name, LPCSTR type) {
  // Of two entries with the same type and name, the one added first is found.
  for (auto& entry : entries_)
    if (entry->type.Matches(type) && entry->name.Matches(name)) return entry.get();
  return nullptr;
}

// Overridden by the generated table when the program links flarnex_resources.
__attribute__((weak)) std::span<const EmbeddedResource> EmbeddedResources() { return {}; }

namespace {
ResourceModule* g_installed = nullptr;

ResourceModule& EmbeddedModule() {
  // Built at the first call and never deleted, so its entries stay valid until the program ends.
  static ResourceModule* module = [] {
    auto* m = new ResourceModule;
    for (const EmbeddedResource& r : EmbeddedResources()) {
      LPCSTR type = r.typeId ? MAKEINTRESOURCEA(r.typeId) : r.typeName;
      LPCSTR name = r.nameId ? MAKEINTRESOURCEA(r.nameId) : r.name;
      m->AddStatic(type, name, {r.data, r.size});
    }
    return m;
  }();
  return *module;
}

ResourceModule* ModuleOf(HMODULE module) {
  return module ? static_cast<ResourceModule*>(module) : &ProgramModule();
}
}  // namespace

ResourceModule& ProgramModule() { return g_installed ? *g_installed : EmbeddedModule(); }

void SetProgramModule(ResourceModule* module) { g_installed = module; }

HMODULE GetModuleHandleA(LPCSTR moduleName) { return moduleName ? nullptr : &ProgramModule(); }

HRSRC FindResourceA(HMODULE module, LPCSTR name, LPCSTR type) { return ModuleOf(module)->Find(name, type); }

HGLOBAL LoadResource(HMODULE, HRSRC resource) {
  if (!resource) return nullptr;
  auto* entry = static_cast<ResourceEntry*>(resource);
  return entry->failLoad ? nullptr : entry;
}

LPVOID LockResource(HGLOBAL loaded) {
  if (!loaded) return nullptr;
  auto* entry = static_cast<ResourceEntry*>(loaded);
  if (entry->failLock) return nullptr;
  // Resources are read-only; the interface hands out a plain pointer as the system's does.
  return const_cast<BYTE*>(entry->bytes.data());
}

DWORD SizeofResource(HMODULE, HRSRC resource) {
  return resource ? static_cast<DWORD>(static_cast<ResourceEntry*>(resource)->bytes.size()) : 0;
}

// FALSE is this call's answer for success. There is nothing to release, since the module owns the
// entry.
BOOL FreeResource(HGLOBAL) { return FALSE; }

int LoadStringA(HINSTANCE module, UINT id, LPSTR buffer, int bufferMax) {
  if (!buffer || bufferMax <= 0) return 0;
  ResourceEntry* entry = ModuleOf(module)->Find(MAKEINTRESOURCEA(static_cast<WORD>(id)), RT_STRING);
  if (!entry) {
    buffer[0] = '\0';
    return 0;
  }
  // One byte is kept for the terminator: with a bufferMax of 4, a text of 5 bytes gives n = 3 and
  // the zero goes into buffer[3].
  const std::size_t n = std::min(entry->bytes.size(), static_cast<std::size_t>(bufferMax - 1));
  if (n > 0) std::memcpy(buffer, entry->bytes.data(), n);  // an empty string may have no bytes at all
  buffer[n] = '\0';
  return static_cast<int>(n);
}
