// Global memory blocks: allocated by size, locked to get at their bytes, unlocked and freed. The
// windowed drawing code keeps its pixels and row tables in them. Tests can make allocations fail,
// so that the out-of-memory paths above are taken for real.
#pragma once

#include <cstddef>

#include "platform/win/wintypes.h"

using SIZE_T = std::size_t;

constexpr UINT GMEM_FIXED = 0x0000;
constexpr UINT GMEM_MOVEABLE = 0x0002;
constexpr UINT GMEM_ZEROINIT = 0x0040;

// A new block of `bytes` bytes (zeroed with GMEM_ZEROINIT), or null when there is no memory for
// it. A block of 0 bytes is refused as well.
HGLOBAL GlobalAlloc(UINT flags, SIZE_T bytes);
// The block's first byte, counting one more lock; null for a handle that is no live block.
LPVOID GlobalLock(HGLOBAL block);
// Counts one lock less; TRUE while the block is still locked, FALSE when it no longer is (or the
// handle is no live block).
BOOL GlobalUnlock(HGLOBAL block);
// Frees the block: null when it was freed, the handle itself when it is no live block.
HGLOBAL GlobalFree(HGLOBAL block);

// For tests: the n-th GlobalAlloc from now (1 = the next one) fails; several may be planned.
// Clearing forgets every planned failure.
void FailGlobalAlloc(int n);
void ClearGlobalAllocFailures();
// Blocks allocated and not yet freed, and GlobalAlloc calls so far.
int LiveGlobalBlocks();
int GlobalAllocCount();
