// Window rows written past the caches. Their next reader is the X server or the compositor, not
// us: a plain store would first read each cache line from memory only to overwrite it, and the
// frame's rows would push everything else out of the caches.
#pragma once

#include <cstddef>
#include <cstdint>

// count pixels from `from` (a row that stays in the cache) to `to`, which need not lie on a cache
// line: plain stores up to the first line the row starts, streaming stores for its whole lines,
// plain stores after the last.
void StreamRow(const std::uint32_t* from, std::uint32_t* to, std::size_t count);
// Makes the streamed rows seen by whoever reads them next; after the frame's last row.
void FinishStreamedRows();
