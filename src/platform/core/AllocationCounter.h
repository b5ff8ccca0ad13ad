#pragma once

#include <cstddef>

namespace zr {

/// Heap allocations made through operator new since the process started. Only executables that
/// link the allocation_counter object library count (it replaces the global operator new); in
/// any other the count stays 0.
std::size_t allocationCount();

}  // namespace zr
