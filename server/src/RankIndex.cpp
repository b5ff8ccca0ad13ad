#include "RankIndex.h"

#include <algorithm>

namespace zr {

void RankIndex::assign(const std::vector<RankKey>& keys) {
  tree.clear();
  byPlayer.clear();
  byPlayer.reserve(keys.size());
  for (const RankKey& key : keys) {
    upsert(key);
  }
}

void RankIndex::upsert(const RankKey& key) {
  const auto [it, inserted] = byPlayer.try_emplace(key.playerId, key);
  if (!inserted) {
    if (it->second == key) {
      return;
    }
    tree.erase(it->second);
    it->second = key;
  }
  tree.insert(key);
}

std::optional<std::size_t> RankIndex::rank(std::int64_t playerId) const {
  const auto it = byPlayer.find(playerId);
  if (it == byPlayer.end()) {
    return std::nullopt;
  }
  return tree.order_of_key(it->second) + 1;
}

std::optional<RankKey> RankIndex::find(std::int64_t playerId) const {
  const auto it = byPlayer.find(playerId);
  if (it == byPlayer.end()) {
    return std::nullopt;
  }
  return it->second;
}

std::vector<RankKey> RankIndex::top(std::size_t count) const {
  std::vector<RankKey> keys;
  keys.reserve(std::min(count, tree.size()));
  for (auto it = tree.begin(); it != tree.end() && keys.size() < count; ++it) {
    keys.push_back(*it);
  }
  return keys;
}

}  // namespace zr
