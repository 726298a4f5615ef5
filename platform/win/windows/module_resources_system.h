// The resources of the program's own module (the .exe), as the system finds them. Plain types
// only, so that the stand-ins' side can include it.
#pragma once

#include <vector>

#include "platform/win/resource_forms.h"

// Every resource of every type, in the system's order; the bytes stay valid as long as the
// program runs. Names and type names given by name are in UTF-8.
std::vector<ModuleResource> ProgramModuleResources();
