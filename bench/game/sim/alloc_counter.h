#pragma once
#include <cstdint>

// Counts every allocation of the benchmark program: the program replaces the global operator
// new (alloc_counter.cpp), so a benchmark can report allocations per item beside its speed.
int64_t allocations_so_far();
