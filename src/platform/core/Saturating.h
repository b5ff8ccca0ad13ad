#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

namespace zr {

/// value clamped to the range of int.
constexpr int saturatingInt(std::int64_t value) {
  return static_cast<int>(
      std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

/// a + b, stopping at the ends of int instead of wrapping: balances and run counts never turn
/// negative by overflow.
constexpr int saturatingAdd(int a, int b) { return saturatingInt(std::int64_t{a} + std::int64_t{b}); }

/// a × b, stopping at the ends of int instead of wrapping.
constexpr int saturatingMul(int a, int b) { return saturatingInt(std::int64_t{a} * std::int64_t{b}); }

}  // namespace zr
