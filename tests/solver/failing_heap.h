// A heap for tests: counts every block taken and given back, boards and
// the solver's other blocks alike, and refuses a chosen run of allocations.
// Linked instead of the program's heap.
#pragma once

namespace akari::testing {

struct HeapCounts {
  int attempts = 0;     // calls of allocate_board and allocate_block, refused ones included
  int allocations = 0;  // blocks handed out
  int releases = 0;     // blocks given back (nullptr not counted)
  int peak_live = 0;    // most blocks held at once
};

// Starts counting afresh. Attempts number first_refused up to
// first_refused + refused_count - 1, counted from 1, are refused.
void reset_heap(int first_refused = 0, int refused_count = 0);

HeapCounts heap_counts();

}  // namespace akari::testing
