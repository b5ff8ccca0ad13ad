#pragma once

#include <cstdint>
#include <tuple>

namespace zr {

/// A player's place in one chapter: best score, the time it was first reached, player id.
struct RankKey {
  std::int64_t best = 0;
  std::int64_t bestAt = 0;
  std::int64_t playerId = 0;

  bool operator==(const RankKey&) const = default;
};

/// The one ranking order: best descending, then earlier bestAt, then lower player id.
struct RankOrder {
  bool operator()(const RankKey& a, const RankKey& b) const {
    return std::tuple(-a.best, a.bestAt, a.playerId) < std::tuple(-b.best, b.bestAt, b.playerId);
  }
};

}  // namespace zr
