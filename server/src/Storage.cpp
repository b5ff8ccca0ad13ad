#include "Storage.h"

#include "StorageError.h"

namespace zr {

namespace {

// Runs at each writer start. IF NOT EXISTS leaves existing tables as they are, so editing a column
// here does not change a database made earlier. NOCASE makes both the uniqueness and the lookups
// of names and codes ignore ASCII case.
constexpr const char* schemaSql = R"sql(
CREATE TABLE IF NOT EXISTS players(
  id INTEGER PRIMARY KEY,
  username TEXT NOT NULL UNIQUE COLLATE NOCASE,
  promo_code TEXT NOT NULL UNIQUE COLLATE NOCASE,
  redemptions INTEGER NOT NULL DEFAULT 0,
  created_at INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS chapter_stats(
  chapter_id INTEGER NOT NULL,
  player_id INTEGER NOT NULL REFERENCES players(id),
  best INTEGER NOT NULL,
  total INTEGER NOT NULL,
  respawns INTEGER NOT NULL,
  best_at INTEGER NOT NULL,
  PRIMARY KEY(chapter_id, player_id)) WITHOUT ROWID;
-- Which clients used a code on a day, for the once per client and day and the daily limit.
CREATE TABLE IF NOT EXISTS redemption_uses(
  promo_code TEXT NOT NULL,
  day INTEGER NOT NULL,
  client TEXT NOT NULL,
  PRIMARY KEY(promo_code, day, client)) WITHOUT ROWID;
-- A rank index on chapter_stats cost every write more than it saved: the rank order lives in
-- memory, and start-up sorts there. Databases made before lose it here.
DROP INDEX IF EXISTS chapter_rank;
)sql";

void execute(sqlite3* db, const char* sql) {
  char* message = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
    // SQLite allocated the message, so it is copied before being freed and then thrown.
    const std::string text = message ? message : "unknown error";
    sqlite3_free(message);
    throw StorageError("database setup failed: " + text);
  }
}

}  // namespace

// Compiled against the live schema, so the tables must exist before this is built. If one
// statement fails to prepare, those already built are finalized as the exception leaves the
// constructor.
struct Storage::Statements {
  explicit Statements(sqlite3* db)
      : insertPlayer(db, "INSERT INTO players(username, promo_code, created_at) VALUES(?1, ?2, ?3)"),
        usernameExists(db, "SELECT 1 FROM players WHERE username = ?1"),
        mergeStats(db,
                   "INSERT INTO chapter_stats(chapter_id, player_id, best, total, respawns, best_at) "
                   "VALUES(?1, ?2, ?3, ?4, ?5, ?6) ON CONFLICT(chapter_id, player_id) DO UPDATE SET "
                   "best_at = CASE WHEN excluded.best > best THEN excluded.best_at ELSE best_at END, "
                   "best = MAX(best, excluded.best), total = MAX(total, excluded.total), "
                   "respawns = MAX(respawns, excluded.respawns) "
                   "RETURNING best, best_at"),
        codeOwner(db, "SELECT id, redemptions FROM players WHERE promo_code = ?1"),
        // Recorded only while the code's uses that day are under the limit.
        recordUse(db,
                  "INSERT OR IGNORE INTO redemption_uses(promo_code, day, client) SELECT ?1, ?2, ?3 "
                  "WHERE (SELECT COUNT(*) FROM redemption_uses WHERE promo_code = ?1 AND day = ?2) < ?4"),
        countRedemption(db, "UPDATE players SET redemptions = redemptions + 1 WHERE id = ?1 RETURNING redemptions"),
        forgetUses(db, "DELETE FROM redemption_uses WHERE day < ?1"),
        allPlayers(db, "SELECT id, username, redemptions FROM players"),
        rankEntries(db, "SELECT chapter_id, player_id, best, best_at FROM chapter_stats ORDER BY chapter_id"),
        // One pass over the chapter's stretch of the primary key.
        countRank(db,
                  "SELECT 1 + (SELECT COUNT(*) FROM chapter_stats s WHERE s.chapter_id = me.chapter_id AND "
                  "(s.best > me.best OR (s.best = me.best AND (s.best_at < me.best_at OR "
                  "(s.best_at = me.best_at AND s.player_id < me.player_id))))) "
                  "FROM chapter_stats me WHERE me.chapter_id = ?1 AND me.player_id = ?2"),
        topEntries(db,
                   "SELECT player_id, best, best_at FROM chapter_stats WHERE chapter_id = ?1 "
                   "ORDER BY best DESC, best_at, player_id LIMIT ?2"),
        chapterStats(db, "SELECT best, total, respawns FROM chapter_stats WHERE chapter_id = ?1 AND player_id = ?2"),
        playerRows(db, "SELECT COUNT(*) FROM players"),
        chapterRows(db, "SELECT COUNT(*) FROM chapter_stats"),
        begin(db, "BEGIN IMMEDIATE"),
        commit(db, "COMMIT"),
        rollback(db, "ROLLBACK") {}

  SqliteStatement insertPlayer;
  SqliteStatement usernameExists;
  SqliteStatement mergeStats;
  SqliteStatement codeOwner;
  SqliteStatement recordUse;
  SqliteStatement countRedemption;
  SqliteStatement forgetUses;
  SqliteStatement allPlayers;
  SqliteStatement rankEntries;
  SqliteStatement countRank;
  SqliteStatement topEntries;
  SqliteStatement chapterStats;
  SqliteStatement playerRows;
  SqliteStatement chapterRows;
  SqliteStatement begin;
  SqliteStatement commit;
  SqliteStatement rollback;
};

// A reader does not create tables, yet it prepares all the statements, so a writer must have set
// up the file first. Its write statements compile too; query_only refuses them when they run. With
// ":memory:" each connection has a database of its own, so a reader finds no tables there.
Storage::Storage(const std::string& path, Role role) {
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr) !=
      SQLITE_OK) {
    // A failed open usually still hands back a handle that carries the message and must be closed;
    // it is null only when memory ran out.
    const std::string message = db ? sqlite3_errmsg(db) : "out of memory";
    sqlite3_close(db);
    throw StorageError("cannot open database " + path + ": " + message);
  }
  try {
    if (role == Role::writer) {
      // WAL lets readers and the checkpoint run beside the writer; FULL syncs the log on every
      // commit so an answered write survives a crash of the process and of the machine.
      // Checkpoints are left to a thread of their own, off the commit path.
      execute(db,
              "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL; PRAGMA foreign_keys=ON; "
              "PRAGMA busy_timeout=5000; PRAGMA wal_autocheckpoint=0;");
      execute(db, schemaSql);
    } else {
      execute(db, "PRAGMA query_only=ON; PRAGMA busy_timeout=5000;");
    }
    statements = std::make_unique<Statements>(db);
  } catch (...) {
    // The destructor does not run when the constructor throws, so the cleanup is done here.
    // Statements go first, because sqlite3_close refuses a connection that still has some.
    statements.reset();
    sqlite3_close(db);
    throw;
  }
}

Storage::~Storage() {
  // Finalizes the statements before the close, which would otherwise fail and leave the connection
  // open.
  statements.reset();
  sqlite3_close(db);
}

// BEGIN IMMEDIATE takes the write lock now, so waiting for another writer (up to the 5000 ms busy
// timeout) happens here and not halfway through the group.
void Storage::begin() { statements->begin.reset().step(); }

void Storage::commit() { statements->commit.reset().step(); }

void Storage::rollback() {
  // Autocommit is off only inside a transaction. SQLite ends one by itself after some errors, such
  // as a full disk, and a ROLLBACK would then fail.
  if (!sqlite3_get_autocommit(db)) {
    statements->rollback.reset().step();
  }
}

// A connection has one WAL hook, so a second call replaces the first. Automatic checkpointing uses
// the same slot: setting wal_autocheckpoint afterwards would displace this callback. The hook
// keeps a pointer to this object, which can be neither copied nor moved.
void Storage::onWalCommit(std::function<void(int)> onCommit) {
  walCommitted = std::move(onCommit);
  sqlite3_wal_hook(db, &Storage::walHook, this);
}

// Runs on the committing thread, inside SQLite's C code, so the callback must not be empty or
// throw. A result other than SQLITE_OK would make the commit report an error although the data is
// already committed.
int Storage::walHook(void* self, sqlite3*, const char*, int pages) {
  static_cast<Storage*>(self)->walCommitted(pages);
  return SQLITE_OK;
}

std::optional<std::int64_t> Storage::insertPlayer(std::string_view username, std::string_view promoCode,
                                                  std::int64_t createdAt) {
  SqliteStatement& stmt = statements->insertPlayer.reset().bind(1, username).bind(2, promoCode).bind(3, createdAt);
  stmt.step();
  // step returns false after success and after a refusal alike; only the flag tells them apart. A
  // refused insert undoes just itself and leaves an open transaction usable.
  if (stmt.constraintFailed()) {
    return std::nullopt;
  }
  // id is an INTEGER PRIMARY KEY and so the rowid itself.
  return sqlite3_last_insert_rowid(db);
}

bool Storage::usernameExists(std::string_view username) {
  SqliteStatement& stmt = statements->usernameExists.reset().bind(1, username);
  const bool found = stmt.step();
  // A found row leaves the statement active; the reset ends the read, which would otherwise hold
  // its snapshot open.
  stmt.reset();
  return found;
}

// The SET expressions all see the old row, so best_at is compared with the old best. With 100
// stored at time 5, an upload of 120 at 9 stores 120 and 9, while 100 at 9 keeps time 5 and thus
// its place among ties.
RankKey Storage::mergeChapterStats(std::int64_t playerId, std::int64_t chapterId, std::int64_t best, std::int64_t total,
                                   std::int64_t respawns, std::int64_t bestAt) {
  SqliteStatement& stmt = statements->mergeStats.reset()
                              .bind(1, chapterId)
                              .bind(2, playerId)
                              .bind(3, best)
                              .bind(4, total)
                              .bind(5, respawns)
                              .bind(6, bestAt);
  // Insert and update both return the row, so getting none means a constraint refused the record.
  if (!stmt.step()) {
    throw StorageError("chapter record was not written");
  }
  const RankKey key{stmt.columnInt64(0), stmt.columnInt64(1), playerId};
  // The write is complete once the statement ran to its end.
  while (stmt.step()) {
  }
  return key;
}

// Recording the use and raising the owner's count are two statements, so call this inside a
// transaction to keep them together. Pass the code in one spelling: players ignores case, but
// redemption_uses compares exactly.
std::optional<Storage::Redeemed> Storage::redeem(std::string_view promoCode, std::string_view client, std::int64_t day,
                                                 std::int64_t dailyLimit) {
  SqliteStatement& owner = statements->codeOwner.reset().bind(1, promoCode);
  if (!owner.step()) {
    return std::nullopt;
  }
  Redeemed result{owner.columnInt64(0), owner.columnInt64(1), false};
  owner.reset();
  statements->recordUse.reset().bind(1, promoCode).bind(2, day).bind(3, client).bind(4, dailyLimit).step();
  // No row was added, either because this client has one for the day or because the limit is
  // reached: with a limit of 2 and two uses stored, 2 < 2 is false. The count read above is
  // returned unchanged.
  if (sqlite3_changes(db) == 0) {
    return result;
  }
  SqliteStatement& count = statements->countRedemption.reset().bind(1, result.ownerId);
  if (!count.step()) {
    throw StorageError("redemption was not counted");
  }
  result.redemptions = count.columnInt64(0);
  result.counted = true;
  // Runs the statement to its end, so that it does not stand in the way of a commit.
  while (count.step()) {
  }
  return result;
}

// Rows of the current day must stay, as both the once per client rule and the daily limit are read
// from them.
void Storage::forgetRedemptionsBefore(std::int64_t day) { statements->forgetUses.reset().bind(1, day).step(); }

// visit must not call forEachPlayer on this object: that would reset the statement being walked.
void Storage::forEachPlayer(const std::function<void(std::int64_t, std::string, std::int64_t)>& visit) {
  SqliteStatement& stmt = statements->allPlayers.reset();
  while (stmt.step()) {
    visit(stmt.columnInt64(0), stmt.columnText(1), stmt.columnInt64(2));
  }
}

void Storage::forEachRankEntry(const std::function<void(std::int64_t, const RankKey&)>& visit) {
  SqliteStatement& stmt = statements->rankEntries.reset();
  while (stmt.step()) {
    // The query yields chapter, player, best, time; the key takes best, time, player.
    visit(stmt.columnInt64(0), RankKey{stmt.columnInt64(2), stmt.columnInt64(3), stmt.columnInt64(1)});
  }
}

// The rank is one plus the records ahead: a higher best, then an earlier time, then a lower player
// id. With 300, 200 at time 5 and 200 at time 9, the last has two ahead and ranks 3. topEntries
// must sort by the same order.
std::optional<std::int64_t> Storage::countRank(std::int64_t chapterId, std::int64_t playerId) {
  SqliteStatement& stmt = statements->countRank.reset().bind(1, chapterId).bind(2, playerId);
  if (!stmt.step()) {
    return std::nullopt;
  }
  const std::int64_t rank = stmt.columnInt64(0);
  stmt.reset();
  return rank;
}

// SQLite takes a negative limit as no limit.
std::vector<RankKey> Storage::topEntries(std::int64_t chapterId, std::int64_t limit) {
  SqliteStatement& stmt = statements->topEntries.reset().bind(1, chapterId).bind(2, limit);
  std::vector<RankKey> keys;
  while (stmt.step()) {
    keys.push_back(RankKey{stmt.columnInt64(1), stmt.columnInt64(2), stmt.columnInt64(0)});
  }
  return keys;
}

std::optional<std::tuple<std::int64_t, std::int64_t, std::int64_t>> Storage::chapterStats(std::int64_t chapterId,
                                                                                          std::int64_t playerId) {
  SqliteStatement& stmt = statements->chapterStats.reset().bind(1, chapterId).bind(2, playerId);
  if (!stmt.step()) {
    return std::nullopt;
  }
  // Copied before the reset, after which the row can no longer be read.
  const auto stats = std::tuple(stmt.columnInt64(0), stmt.columnInt64(1), stmt.columnInt64(2));
  stmt.reset();
  return stats;
}

std::int64_t Storage::playerRows() {
  SqliteStatement& stmt = statements->playerRows.reset();
  // COUNT(*) yields one row even for an empty table, so the result of step is not needed.
  stmt.step();
  const std::int64_t value = stmt.columnInt64(0);
  stmt.reset();
  return value;
}

std::int64_t Storage::chapterRows() {
  SqliteStatement& stmt = statements->chapterRows.reset();
  stmt.step();
  const std::int64_t value = stmt.columnInt64(0);
  stmt.reset();
  return value;
}

std::int64_t Storage::totalChanges() const { return sqlite3_total_changes64(db); }

}  // namespace zr
