#include "failing_heap.h"

#include <cstdlib>

#include "board/board_memory.h"

namespace akari {

namespace {

testing::HeapCounts counts;
int first_refused = 0;
int refused_count = 0;

}  // namespace

namespace testing {

void reset_heap(int first, int count) {
  counts = HeapCounts{};
  first_refused = first;
  refused_count = count;
}

HeapCounts heap_counts() { return counts; }

}  // namespace testing

void* allocate_block(std::size_t bytes) {
  const int attempt = ++counts.attempts;
  if (attempt >= first_refused && attempt < first_refused + refused_count) return nullptr;
  void* block = std::malloc(bytes);
  if (block == nullptr) return nullptr;
  ++counts.allocations;
  const int live = counts.allocations - counts.releases;
  if (live > counts.peak_live) counts.peak_live = live;
  return block;
}

void release_block(void* block) {
  if (block == nullptr) return;
  ++counts.releases;
  std::free(block);
}

CellCode* allocate_board(std::int32_t byte_size) {
  return static_cast<CellCode*>(allocate_block(static_cast<std::size_t>(byte_size)));
}

void release_board(CellCode* cells) { release_block(cells); }

}  // namespace akari
