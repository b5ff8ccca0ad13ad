#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <shared_mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "PromoCodeGenerator.h"
#include "RankIndex.h"
#include "Storage.h"

namespace zr {

/// The game's server-side state: players, their codes and the chapter rankings.
/// Every write goes to Storage first and is mirrored in memory after it committed;
/// reads are answered from memory. Safe to call from any number of threads.
class ScoreService {
 public:
  /// How many rows a scoreboard holds at most.
  static constexpr std::size_t scoreboardSize = 100;

  /// Loads every player and rebuilds each chapter's rank index from `storage`.
  ScoreService(Storage& storage, PromoCodeGenerator& codes);

  struct Registration {
    bool registered = false;  ///< false: the name is taken
    std::string promoCode;
  };

  /// Registers a valid username; the code is unique and returned only here.
  Registration registerPlayer(std::string_view username);

  /// Merges absolute figures of one chapter; false for an unknown player.
  bool updateData(std::string_view username, std::int64_t chapterId, std::int64_t best, std::int64_t total,
                  std::int64_t respawns);

  /// How often the player's code was redeemed; nothing for an unknown player.
  std::optional<std::int64_t> redemptions(std::string_view username) const;

  /// Counts one redemption of a normalised code; false when no player owns it.
  bool usePromoCode(std::string_view promoCode);

  /// The chapter's scoreboard as a JSON array of {rank, username, highscore}.
  std::string scoreboardJson(std::int64_t chapterId) const;

  /// 1-based rank from the in-memory index; nothing for an unknown name or no record.
  std::optional<std::int64_t> rank(std::string_view username, std::int64_t chapterId) const;

  /// The same rank answered by the SQL count.
  std::optional<std::int64_t> rankBySql(std::string_view username, std::int64_t chapterId);

  /// Number of players in memory.
  std::size_t playerCount() const;

 private:
  struct Player {
    std::string username;
    std::int64_t redemptions = 0;
  };

  struct Chapter {
    RankIndex index;
    // Set when a committed write could not be mirrored; rank and scoreboard then use SQL.
    std::atomic<bool> stale{false};
    // Cached scoreboard text; readers fill it under the shared state lock, hence its own mutex.
    mutable std::mutex boardMutex;
    mutable std::shared_ptr<const std::string> board;
  };

  std::optional<std::int64_t> playerId(std::string_view username) const;
  std::string boardJson(const std::vector<RankKey>& keys) const;  // caller holds the state lock
  std::int64_t nextBestAt();

  Storage& storage;
  PromoCodeGenerator& codes;
  mutable std::mutex writerMutex;        // one writer for Storage (and the SQL fallback)
  mutable std::shared_mutex stateMutex;  // guards the maps below
  std::unordered_map<std::string, std::int64_t> idsByKey;
  std::unordered_map<std::int64_t, Player> players;
  std::unordered_map<std::int64_t, Chapter> chapters;
  std::int64_t lastBestAt = 0;
};

}  // namespace zr
