// Counts the program's heap allocations: this program's operator new
// replaces the library's and counts every call, on any thread.
#pragma once
#include <cstdint>

uint64_t AllocationCount();
