// Where a surface or palette sits in the display manager's lists.
#pragma once

#include <cstddef>

// One more than the index in the owner's list; 0 while the object is in no list.
using ListPosition = std::size_t;
