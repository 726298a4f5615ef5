// The resources compiled into the program by the resource embedder (tools/embedder).
#pragma once

#include <cstddef>
#include <span>

#include "platform/win/wintypes.h"

struct EmbeddedResource {
  WORD typeId;           // nonzero: the type given by number
  const char* typeName;  // otherwise by name
  WORD nameId;           // nonzero: the resource given by number
  const char* name;      // otherwise by name
  const BYTE* data;
  std::size_t size;
};

// Defined in the generated source of the object library flarnex_resources; a program that
// links no resources sees the empty table that resources.cpp defines weakly.
std::span<const EmbeddedResource> EmbeddedResources();
