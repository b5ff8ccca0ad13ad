#pragma once

#include <cstddef>
#include <ext/pb_ds/assoc_container.hpp>
#include <ext/pb_ds/tree_policy.hpp>
#include <optional>
#include <unordered_map>
#include <vector>

#include "RankKey.h"

namespace zr {

/// Order-statistic index of one chapter's players: O(log n) rank and in-order traversal.
/// Not synchronised; the owner serialises writers against readers.
class RankIndex {
 public:
  /// Replaces the contents with `keys` (one per player; any order, rank order is fastest).
  void assign(const std::vector<RankKey>& keys);

  /// Inserts the player's key or moves the player to its new key.
  void upsert(const RankKey& key);

  /// 1-based rank of the player, or nothing when the player has no entry.
  std::optional<std::size_t> rank(std::int64_t playerId) const;

  /// The player's current key, if any.
  std::optional<RankKey> find(std::int64_t playerId) const;

  /// The first `count` keys in rank order.
  std::vector<RankKey> top(std::size_t count) const;

  std::size_t size() const { return tree.size(); }

 private:
  using Tree = __gnu_pbds::tree<RankKey, __gnu_pbds::null_type, RankOrder, __gnu_pbds::rb_tree_tag,
                                __gnu_pbds::tree_order_statistics_node_update>;

  Tree tree;
  std::unordered_map<std::int64_t, RankKey> byPlayer;
};

}  // namespace zr
