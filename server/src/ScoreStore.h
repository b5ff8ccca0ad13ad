#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace zr {

/// What a store answers: a value, or why it could not answer (the backing service is gone or
/// failed). A failure is never the client's fault and is served as 503.
template <typename T>
class StoreResult {
 public:
  StoreResult(T value) : result(std::move(value)) {}  // NOLINT: a value converts implicitly
  static StoreResult failure(std::string reason) {
    StoreResult failed{T{}};
    failed.result.reset();
    failed.reason = std::move(reason);
    return failed;
  }

  bool ok() const { return result.has_value(); }
  const T& value() const { return *result; }
  T& value() { return *result; }
  const std::string& error() const { return reason; }

 private:
  std::optional<T> result;
  std::string reason;
};

/// One chapter upload: absolute figures that are merged so that none goes backwards.
struct ChapterUpload {
  std::int64_t chapterId = 0;
  std::int64_t best = 0;
  std::int64_t total = 0;
  std::int64_t respawns = 0;
};

/// One scoreboard row in rank order.
struct BoardRow {
  std::string username;
  std::int64_t best = 0;

  bool operator==(const BoardRow&) const = default;
};

/// A player's own row in a chapter, with its 1-based rank.
struct PlacedRow {
  std::int64_t rank = 0;
  BoardRow row;

  bool operator==(const PlacedRow&) const = default;
};

/// One use of a promotion code, with what the server can tell of who made it.
struct RedemptionUse {
  std::string client;           ///< the client's key: its IPv4 address or IPv6 /64
  std::int64_t day = 0;         ///< days since 1970-01-01 in UTC
  std::int64_t dailyLimit = 0;  ///< uses of one code counted per day from all clients together
};

/// Where players, codes and chapter records live. Every operation answers through its callback,
/// possibly later and on another thread, so callers never block on a write. Implementations are
/// safe to call from any number of threads and keep one contract: the rank order (best descending,
/// then the earlier time that best was first reached, then the player id), figures that never go
/// backwards, names unique ignoring case, codes unique.
class ScoreStore {
 public:
  template <typename T>
  using Done = std::function<void(StoreResult<T>)>;

  enum class Claim { registered, nameTaken, codeTaken };

  /// A chapter's first rows. A store may hand out the same object again while the board is
  /// unchanged, so callers may keep what they derive from it for as long as they hold it.
  using Board = std::shared_ptr<const std::vector<BoardRow>>;

  virtual ~ScoreStore() = default;

  /// Adds a player named `username` (as typed) owning `promoCode` (normalised, upper case).
  virtual void registerPlayer(std::string username, std::string promoCode, Done<Claim> done) = 0;

  /// Merges an upload into the player's chapter record; false for an unknown player.
  virtual void updateData(std::string username, ChapterUpload upload, Done<bool> done) = 0;

  /// How often the player's code was redeemed; nothing for an unknown player.
  virtual void redemptions(std::string username, Done<std::optional<std::int64_t>> done) = 0;

  /// Counts one redemption of a normalised code, unless this client already used the code that day
  /// or the code's uses that day reached the limit; false when no player owns the code.
  virtual void redeem(std::string promoCode, RedemptionUse use, Done<bool> done) = 0;

  /// The first `limit` rows of a chapter in rank order.
  virtual void scoreboard(std::int64_t chapterId, std::size_t limit, Done<Board> done) = 0;

  /// 1-based rank; nothing for an unknown name or a player without a record there.
  virtual void rank(std::string username, std::int64_t chapterId, Done<std::optional<std::int64_t>> done) = 0;

  /// The player's rank and row (stored name, best) in a chapter; nothing as for rank.
  virtual void playerRow(std::string username, std::int64_t chapterId, Done<std::optional<PlacedRow>> done) = 0;
};

}  // namespace zr
