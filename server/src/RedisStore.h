#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <shared_mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "RedisAddress.h"
#include "RedisConnection.h"
#include "ScoreStore.h"

namespace zr {

/// The shared store: every player and chapter lives in Redis, so any number of server
/// processes serve one game. Each chapter is a sorted set whose members sort like the rank
/// order; uploads merge in one server-side script; names and codes are claimed with SET NX.
/// All keys of a chapter share one hash tag, and no command needs keys of two slots.
class RedisStore : public ScoreStore {
 public:
  /// Opens `connections` pipelined connections (each reconnects by itself).
  RedisStore(const RedisAddress& address, std::size_t connections);

  void registerPlayer(std::string username, std::string promoCode, Done<Claim> done) override;
  void updateData(std::string username, ChapterUpload upload, Done<bool> done) override;
  void redemptions(std::string username, Done<std::optional<std::int64_t>> done) override;
  void redeem(std::string promoCode, RedemptionUse use, Done<bool> done) override;
  void scoreboard(std::int64_t chapterId, std::size_t limit, Done<Board> done) override;
  void rank(std::string username, std::int64_t chapterId, Done<std::optional<std::int64_t>> done) override;
  void playerRow(std::string username, std::int64_t chapterId, Done<std::optional<PlacedRow>> done) override;

 private:
  struct Player {
    std::string id;
    std::string code;
    std::string username;  // as first typed
  };

  RedisConnection& pick();
  // Looks up a player's record by name; `found` gets nothing for an unknown name.
  // Claims the look-alike key and the name of a player whose code is already claimed.
  void claimName(const std::string& folded, const std::string& username, const std::string& promoCode,
                 const std::string& playerId, const Done<Claim>& done,
                 const std::function<void(const std::string&)>& fail);
  void findPlayer(const std::string& username, std::function<void(std::optional<Player>)> found,
                  std::function<void(const std::string&)> fail);

  std::vector<std::unique_ptr<RedisConnection>> pool;
  std::atomic<std::size_t> next{0};
  // Names are never renamed or removed, so a record once found stays true: known players skip
  // the lookup round trip. Emptied when full rather than tracking use.
  static constexpr std::size_t maxKnownPlayers = 1000000;
  std::shared_mutex knownMutex;
  std::unordered_map<std::string, Player> knownPlayers;  // by folded name
};

}  // namespace zr
