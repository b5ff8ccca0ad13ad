#pragma once

#include <atomic>
#include <cstddef>

namespace zr {

/// Counts every heap allocation of the process (the benchmark binary replaces operator new).
std::size_t allocationCount();

}  // namespace zr
