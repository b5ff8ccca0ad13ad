/*
 * Keeps the same keys in two forms that must agree: a map from player id to current key, and
 * sorted blocks that, read one after another, give the full rank order. A lookup by id takes the
 * key from the map, then uses it to find the block and the place inside it. The block sizes feed a
 * Fenwick tree, which is adjusted in place when one size changes and rebuilt when blocks are added
 * or removed.
 */
#include "RankIndex.h"

#include <algorithm>

namespace zr {

void RankIndex::assign(std::vector<RankKey> keys) {
  if (!std::is_sorted(keys.begin(), keys.end(), RankOrder{})) {
    std::sort(keys.begin(), keys.end(), RankOrder{});
  }
  blocks.clear();
  byPlayer.clear();
  byPlayer.reserve(keys.size());
  blocks.reserve(keys.size() / blockSize + 1);
  for (std::size_t start = 0; start < keys.size(); start += blockSize) {
    const auto end = keys.begin() + static_cast<std::ptrdiff_t>(std::min(keys.size(), start + blockSize));
    blocks.emplace_back(keys.begin() + static_cast<std::ptrdiff_t>(start), end);
  }
  for (const RankKey& key : keys) {
    byPlayer.emplace(key.playerId, key);
  }
  rebuildCounts();
}

void RankIndex::upsert(const RankKey& key) {
  const auto [it, inserted] = byPlayer.try_emplace(key.playerId, key);
  if (!inserted) {
    if (it->second == key) {
      return;
    }
    // The old key must leave the blocks while the map still holds it, since eraseKey searches by
    // its value.
    eraseKey(it->second);
    it->second = key;
  }
  try {
    insertKey(key);
  } catch (...) {
    byPlayer.erase(key.playerId);
    throw;
  }
}

std::optional<std::size_t> RankIndex::rank(std::int64_t playerId) const {
  const auto it = byPlayer.find(playerId);
  if (it == byPlayer.end()) {
    return std::nullopt;
  }
  const std::size_t b = blockFor(it->second);
  const auto& block = blocks[b];
  const auto within = std::lower_bound(block.begin(), block.end(), it->second, RankOrder{}) - block.begin();
  return keysBefore(b) + static_cast<std::size_t>(within) + 1;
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
  keys.reserve(std::min(count, size()));
  for (const auto& block : blocks) {
    for (const RankKey& key : block) {
      if (keys.size() == count) {
        return keys;
      }
      keys.push_back(key);
    }
  }
  return keys;
}

std::size_t RankIndex::blockFor(const RankKey& key) const {
  // The first block whose last key is not ahead of `key`; keys behind every block go to the last.
  if (blocks.size() == 1) {
    // A lone block may be empty, and back() on it would be undefined; with more blocks, eraseKey
    // leaves none empty.
    return 0;
  }
  const auto it = std::partition_point(
      blocks.begin(), blocks.end(), [&](const std::vector<RankKey>& block) { return RankOrder{}(block.back(), key); });
  return it == blocks.end() ? blocks.size() - 1 : static_cast<std::size_t>(it - blocks.begin());
}

void RankIndex::insertKey(const RankKey& key) {
  if (blocks.empty()) {
    blocks.emplace_back();
    rebuildCounts();
  }
  const std::size_t b = blockFor(key);
  auto& block = blocks[b];
  block.insert(std::lower_bound(block.begin(), block.end(), key, RankOrder{}), key);
  if (block.size() <= 2 * blockSize) {
    addToCount(b, 1);
    return;
  }
  // At 1025 keys the first 512 stay and 513 move to a new block right behind, so the order across
  // blocks holds. Later blocks shift by one index, so the tree must be rebuilt.
  std::vector<RankKey> upper(block.begin() + static_cast<std::ptrdiff_t>(blockSize), block.end());
  block.resize(blockSize);
  blocks.insert(blocks.begin() + static_cast<std::ptrdiff_t>(b) + 1, std::move(upper));
  rebuildCounts();
}

void RankIndex::eraseKey(const RankKey& key) {
  const std::size_t b = blockFor(key);
  auto& block = blocks[b];
  block.erase(std::lower_bound(block.begin(), block.end(), key, RankOrder{}));
  if (!block.empty() || blocks.size() == 1) {
    addToCount(b, -1);
    return;
  }
  blocks.erase(blocks.begin() + static_cast<std::ptrdiff_t>(b));
  rebuildCounts();
}

void RankIndex::addToCount(std::size_t block, long delta) {
  // Block b is node b + 1. i & (~i + 1) is the lowest set bit, so for block 4 of 8 the walk
  // updates nodes 5, 6 and 8.
  for (std::size_t i = block + 1; i < counts.size(); i += i & (~i + 1)) {
    counts[i] += delta;
  }
}

std::size_t RankIndex::keysBefore(std::size_t block) const {
  long sum = 0;
  // Clearing the lowest set bit steps down through disjoint ranges: for block 6, node 6 covers
  // blocks 4 and 5, then node 4 covers blocks 0 to 3.
  for (std::size_t i = block; i > 0; i -= i & (~i + 1)) {
    sum += counts[i];
  }
  return static_cast<std::size_t>(sum);
}

void RankIndex::rebuildCounts() {
  // Linear Fenwick construction: each node passes its sum on to its parent.
  counts.assign(blocks.size() + 1, 0);
  for (std::size_t i = 1; i < counts.size(); ++i) {
    counts[i] += static_cast<long>(blocks[i - 1].size());
    const std::size_t parent = i + (i & (~i + 1));
    if (parent < counts.size()) {
      counts[parent] += counts[i];
    }
  }
}

}  // namespace zr
