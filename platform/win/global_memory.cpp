#include "platform/win/global_memory.h"

#include <algorithm>
#include <memory>
#include <new>
#include <vector>

#include "platform/win/resources.h"

// A resource's loaded handle is an HGLOBAL too; blocks are told apart from those by the list below.
struct GlobalBlock : HGLOBAL__ {
  std::unique_ptr<BYTE[]> bytes;
  SIZE_T size = 0;
  int locks = 0;
};

namespace {
std::vector<std::unique_ptr<GlobalBlock>>& Blocks() {
  static std::vector<std::unique_ptr<GlobalBlock>> blocks;
  return blocks;
}

// Planned failures, as counts of calls still to go before each one.
std::vector<int>& PlannedFailures() {
  static std::vector<int> planned;
  return planned;
}

int g_allocCount = 0;

// Counts the call against every planned failure; true when one of them falls on it.
bool TakePlannedFailure() {
  auto& planned = PlannedFailures();
  bool fails = false;
  for (int& left : planned) fails = (--left == 0) || fails;
  planned.erase(std::remove_if(planned.begin(), planned.end(), [](int left) { return left <= 0; }), planned.end());
  return fails;
}

// Only handles that GlobalAlloc gave out and GlobalFree has not taken back are trusted.
auto FindBlock(HGLOBAL handle) {
  auto& blocks = Blocks();
  return std::find_if(blocks.begin(), blocks.end(),
                      [handle](const auto& b) { return static_cast<HGLOBAL__*>(b.get()) == handle; });
}

GlobalBlock* Live(HGLOBAL handle) {
  auto it = FindBlock(handle);
  return it == Blocks().end() ? nullptr : it->get();
}
}  // namespace

HGLOBAL GlobalAlloc(UINT flags, SIZE_T bytes) {
  ++g_allocCount;
  if (TakePlannedFailure() || bytes == 0) return nullptr;
  auto block = std::make_unique<GlobalBlock>();
  block->bytes.reset(new (std::nothrow) BYTE[bytes]);
  if (!block->bytes) return nullptr;
  if (flags & GMEM_ZEROINIT) std::fill_n(block->bytes.get(), bytes, BYTE{0});
  block->size = bytes;
  Blocks().push_back(std::move(block));
  return Blocks().back().get();
}

LPVOID GlobalLock(HGLOBAL handle) {
  GlobalBlock* block = Live(handle);
  if (block == nullptr) return nullptr;
  ++block->locks;
  return block->bytes.get();
}

BOOL GlobalUnlock(HGLOBAL handle) {
  GlobalBlock* block = Live(handle);
  if (block == nullptr || block->locks == 0) return FALSE;
  --block->locks;
  return block->locks > 0 ? TRUE : FALSE;
}

HGLOBAL GlobalFree(HGLOBAL handle) {
  auto it = FindBlock(handle);
  if (it == Blocks().end()) return handle;
  Blocks().erase(it);
  return nullptr;
}

void FailGlobalAlloc(int n) {
  if (n > 0) PlannedFailures().push_back(n);
}

void ClearGlobalAllocFailures() { PlannedFailures().clear(); }

int LiveGlobalBlocks() { return static_cast<int>(Blocks().size()); }

int GlobalAllocCount() { return g_allocCount; }
