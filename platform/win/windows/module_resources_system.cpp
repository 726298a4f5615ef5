#include <windows.h>

#include <string>

#include "platform/win/windows/module_resources_system.h"

namespace {
// A type or a name as the enumeration hands it over: a number, or a string in UTF-16.
void Take(LPCWSTR key, std::uint16_t& id, std::string& name) {
  if (IS_INTRESOURCE(key)) {
    id = static_cast<std::uint16_t>(reinterpret_cast<ULONG_PTR>(key));
    return;
  }
  const int length = WideCharToMultiByte(CP_UTF8, 0, key, -1, nullptr, 0, nullptr, nullptr);
  if (length <= 1) return;
  name.resize(static_cast<std::size_t>(length));
  WideCharToMultiByte(CP_UTF8, 0, key, -1, name.data(), length, nullptr, nullptr);
  name.resize(static_cast<std::size_t>(length - 1));
}

struct Listing {
  HMODULE module;
  std::vector<ModuleResource> resources;
};

BOOL CALLBACK OneName(HMODULE module, LPCWSTR type, LPWSTR name, LONG_PTR param) {
  auto* listing = reinterpret_cast<Listing*>(param);
  ModuleResource r;
  Take(type, r.typeId, r.typeName);
  Take(name, r.nameId, r.name);
  HRSRC found = FindResourceW(module, name, type);
  HGLOBAL loaded = found ? LoadResource(module, found) : nullptr;
  const void* bytes = loaded ? LockResource(loaded) : nullptr;
  // A resource the system cannot hand out is not one the program can use.
  if (!bytes) return TRUE;
  r.bytes = {static_cast<const std::uint8_t*>(bytes), SizeofResource(module, found)};
  listing->resources.push_back(std::move(r));
  return TRUE;
}

BOOL CALLBACK OneType(HMODULE module, LPWSTR type, LONG_PTR param) {
  EnumResourceNamesW(module, type, OneName, param);
  return TRUE;
}
}  // namespace

std::vector<ModuleResource> ProgramModuleResources() {
  Listing listing{GetModuleHandleW(nullptr), {}};
  EnumResourceTypesW(listing.module, OneType, reinterpret_cast<LONG_PTR>(&listing));
  return std::move(listing.resources);
}
