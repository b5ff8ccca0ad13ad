#include "RankIndex.h"

#include <algorithm>

namespace zr {

void RankIndex::assign(const std::vector<RankKey>& keys) {
    tree_.clear();
    byPlayer_.clear();
    byPlayer_.reserve(keys.size());
    for (const RankKey& key : keys) {
        upsert(key);
    }
}

void RankIndex::upsert(const RankKey& key) {
    const auto [it, inserted] = byPlayer_.try_emplace(key.playerId, key);
    if (!inserted) {
        if (it->second == key) {
            return;
        }
        tree_.erase(it->second);
        it->second = key;
    }
    tree_.insert(key);
}

std::optional<std::size_t> RankIndex::rank(std::int64_t playerId) const {
    const auto it = byPlayer_.find(playerId);
    if (it == byPlayer_.end()) {
        return std::nullopt;
    }
    return tree_.order_of_key(it->second) + 1;
}

std::optional<RankKey> RankIndex::find(std::int64_t playerId) const {
    const auto it = byPlayer_.find(playerId);
    if (it == byPlayer_.end()) {
        return std::nullopt;
    }
    return it->second;
}

std::vector<RankKey> RankIndex::top(std::size_t count) const {
    std::vector<RankKey> keys;
    keys.reserve(std::min(count, tree_.size()));
    for (auto it = tree_.begin(); it != tree_.end() && keys.size() < count; ++it) {
        keys.push_back(*it);
    }
    return keys;
}

}  // namespace zr
