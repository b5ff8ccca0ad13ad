#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "RankKey.h"
#include "SqliteStatement.h"

namespace zr {

/// One SQLite connection to the game's database, in WAL mode with synchronous=FULL, so a write
/// whose transaction committed is on disk. Not synchronised: one thread at a time.
class Storage {
 public:
  /// The writer creates the schema and owns the transactions; a reader only queries, beside it.
  enum class Role { writer, reader };

  /// Opens (the writer creating if needed) the database at `path`; ":memory:" keeps it in memory.
  /// Throws StorageError when the file cannot be opened or set up.
  explicit Storage(const std::string& path, Role role = Role::writer);
  ~Storage();
  Storage(const Storage&) = delete;
  Storage& operator=(const Storage&) = delete;

  /// Opens, commits or rolls back one transaction that groups many writes.
  void begin();
  void commit();
  void rollback();

  /// Calls `onCommit(pages)` with the log's size after each commit (WAL mode only).
  void onWalCommit(std::function<void(int)> onCommit);

  /// Adds a player; nothing when the name or the code is already taken (case-insensitively).
  std::optional<std::int64_t> insertPlayer(std::string_view username, std::string_view promoCode,
                                           std::int64_t createdAt);

  /// True when a player with this name exists (case-insensitively).
  bool usernameExists(std::string_view username);

  /// Merges uploaded figures so that none goes backwards; a higher best takes `bestAt`.
  /// Returns the stored key after the merge.
  RankKey mergeChapterStats(std::int64_t playerId, std::int64_t chapterId, std::int64_t best, std::int64_t total,
                            std::int64_t respawns, std::int64_t bestAt);

  /// What one use of a code did to its owner's count.
  struct Redeemed {
    std::int64_t ownerId = 0;
    std::int64_t redemptions = 0;  ///< the owner's count after this use
    bool counted = false;          ///< false: the client had used the code that day, or its day was full
  };

  /// Counts one use of `promoCode` by `client` on `day`, unless that client used it that day
  /// already or `dailyLimit` uses of it were counted that day; nothing for an unknown code.
  std::optional<Redeemed> redeem(std::string_view promoCode, std::string_view client, std::int64_t day,
                                 std::int64_t dailyLimit);

  /// Forgets which clients used codes on days before `day`.
  void forgetRedemptionsBefore(std::int64_t day);

  /// Calls `visit(id, username, redemptions)` for every player.
  void forEachPlayer(const std::function<void(std::int64_t, std::string, std::int64_t)>& visit);

  /// Calls `visit(chapterId, key)` for every record, chapter by chapter (not in rank order).
  void forEachRankEntry(const std::function<void(std::int64_t, const RankKey&)>& visit);

  /// Number of players and of chapter records, to size the maps before loading.
  std::int64_t playerRows();
  std::int64_t chapterRows();

  /// Rank by SQL count (fallback and test oracle); nothing when the player has no record.
  std::optional<std::int64_t> countRank(std::int64_t chapterId, std::int64_t playerId);

  /// The first `limit` keys of a chapter in rank order, read by SQL (fallback and test oracle).
  std::vector<RankKey> topEntries(std::int64_t chapterId, std::int64_t limit);

  /// Stored figures of one record: best, total, respawns.
  std::optional<std::tuple<std::int64_t, std::int64_t, std::int64_t>> chapterStats(std::int64_t chapterId,
                                                                                   std::int64_t playerId);

  /// Rows changed since opening; lets tests prove that refused requests changed nothing.
  std::int64_t totalChanges() const;

 private:
  struct Statements;

  static int walHook(void* self, sqlite3* db, const char* name, int pages);

  sqlite3* db = nullptr;
  std::unique_ptr<Statements> statements;
  std::function<void(int)> walCommitted;
};

}  // namespace zr
