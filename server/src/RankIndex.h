#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "RankKey.h"

namespace zr {

/// Order-statistic index of one chapter's players: O(log n) rank, O(n) build from keys in rank
/// order. Keys sit in sorted blocks of a few hundred; a Fenwick tree over the block sizes gives
/// the number of keys ahead of a block. Not synchronised; the owner serialises writers.
class RankIndex {
 public:
  /// Replaces the contents with `keys` (one per player); rank order is O(n), any other order sorts.
  void assign(std::vector<RankKey> keys);

  /// Inserts the player's key or moves the player to its new key.
  void upsert(const RankKey& key);

  /// 1-based rank of the player, or nothing when the player has no entry.
  std::optional<std::size_t> rank(std::int64_t playerId) const;

  /// The player's current key, if any.
  std::optional<RankKey> find(std::int64_t playerId) const;

  /// The first `count` keys in rank order.
  std::vector<RankKey> top(std::size_t count) const;

  std::size_t size() const { return byPlayer.size(); }

 private:
  static constexpr std::size_t blockSize = 512;  // blocks split at twice this

  std::size_t blockFor(const RankKey& key) const;
  void insertKey(const RankKey& key);
  void eraseKey(const RankKey& key);
  void addToCount(std::size_t block, long delta);
  std::size_t keysBefore(std::size_t block) const;
  void rebuildCounts();

  std::vector<std::vector<RankKey>> blocks;
  std::vector<long> counts;  // Fenwick tree over the block sizes, 1-based
  std::unordered_map<std::int64_t, RankKey> byPlayer;
};

}  // namespace zr
