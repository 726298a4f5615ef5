// The program's resource table on Windows: the resources windres compiled into the module, read
// through the system and turned back into the table's forms.

#include "platform/win/embedded_resources.h"
#include "platform/win/windows/module_resources_system.h"

std::span<const EmbeddedResource> EmbeddedResources() {
  // Made once and kept for the program's life, as the module's own bytes are.
  static const std::vector<EmbeddedResource>* table = [] {
    auto* kept = new std::vector<TableResource>(TableFromModule(ProgramModuleResources()));
    auto* entries = new std::vector<EmbeddedResource>;
    for (const TableResource& r : *kept)
      entries->push_back({r.typeId, r.typeId ? nullptr : r.typeName.c_str(), r.nameId,
                          r.nameId ? nullptr : r.name.c_str(), r.bytes.data(), r.bytes.size()});
    return entries;
  }();
  return *table;
}
