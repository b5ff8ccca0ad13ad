#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <shared_mutex>
#include <string>
#include <thread>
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
/// At start every stored name gets its look-alike claim if it has none (names stored before
/// the claims existed); until that was done once on the database, registrations wait for it.
/// Everything else is served at once.
class RedisStore : public ScoreStore {
 public:
  /// Opens `connections` pipelined connections (each reconnects by itself) and starts claiming
  /// the look-alike keys of earlier names on a thread of its own, retrying until Redis answers.
  RedisStore(const RedisAddress& address, std::size_t connections);
  ~RedisStore() override;
  RedisStore(const RedisStore&) = delete;
  RedisStore& operator=(const RedisStore&) = delete;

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

  using Command = std::vector<std::string>;

  static std::optional<Player> parsePlayer(const std::string& record);
  RedisConnection& pick();
  void registerNow(const std::string& username, const std::string& promoCode, const Done<Claim>& done);
  // Claims the look-alike key and the name of a player whose code is already claimed.
  void claimName(const std::string& folded, const std::string& username, const std::string& promoCode,
                 const std::string& playerId, const Done<Claim>& done,
                 const std::function<void(const std::string&)>& fail);
  // Looks up a player's record by name; `found` gets nothing for an unknown name.
  void findPlayer(const std::string& username, std::function<void(std::optional<Player>)> found,
                  std::function<void(const std::string&)> fail);

  // Runs claimEarlierNames until it succeeds, then lets the waiting registrations through.
  void claimEarlierNamesUntilDone();
  // Lets registrations through once the names are claimed; those waiting get `failure` if set.
  void openRegistrations(const std::string& failure);
  // Walks every stored name with SCAN, logs the names that collide and gives each key without
  // a claim one (SET NX, to the earliest registered of its names); the failure's reason, or empty.
  std::string claimEarlierNames();
  bool closing();
  // Fails the registrations that waited longer than a client would, so none is made unseen.
  void failLongWaits();
  // Sends the commands on the first connection and waits for every reply; `read(i, reply)`
  // sees each one. The failure's reason, or empty.
  std::string exchange(const std::vector<Command>& commands,
                       const std::function<void(std::size_t, const redisReply*)>& read);

  std::vector<std::unique_ptr<RedisConnection>> pool;
  std::atomic<std::size_t> next{0};
  // Names are never renamed or removed, so a record once found stays true: known players skip
  // the lookup round trip. Emptied when full rather than tracking use.
  static constexpr std::size_t maxKnownPlayers = 1000000;
  std::shared_mutex knownMutex;
  std::unordered_map<std::string, Player> knownPlayers;  // by folded name

  std::mutex claimsMutex;  // guards the four below
  std::condition_variable claimsStopping;
  bool stopping = false;
  bool claimsReady = false;
  struct WaitingRegistration {
    std::chrono::steady_clock::time_point since;
    std::function<void(const std::string& failure)> resume;  // registers, or fails with the reason
  };
  std::vector<WaitingRegistration> waitingRegistrations;
  std::thread claimer;  // last: it uses everything above
};

}  // namespace zr
