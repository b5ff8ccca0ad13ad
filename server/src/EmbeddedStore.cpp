/*
 * Answers reads from memory and queues writes for one thread that commits them to SQLite. A write
 * comes as two steps: the first runs SQL inside the batch's transaction and returns the second,
 * which runs after the commit, updates the player and chapter maps under the exclusive state lock
 * and then calls the caller's callback. A rolled-back batch leaves those maps untouched and
 * reports through the fail handler. Readers share the state lock and turn to SQL for a chapter
 * whose index is stale. Loading ends before the writer thread starts, so it takes no locks.
 */
#include "EmbeddedStore.h"

#include <cstdio>
#include <exception>
#include <thread>
#include <utility>
#include <vector>

#include "LookalikeGroups.h"
#include "StorageError.h"
#include "Validation.h"

namespace zr {

namespace {

// Wall-clock time since the Unix epoch. The system clock can be set back, so code that needs a
// strict order uses nextBestAt instead.
std::int64_t nowMicros() {
  return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// Adapts a typed callback to the plain error handler that the writer and readBySql expect. Callers
// must build it from a copy of done before they move done into the other closure; afterwards done
// would be empty.
template <typename T>
std::function<void(const std::string&)> failWith(ScoreStore::Done<T> done) {
  return [done = std::move(done)](const std::string& reason) { done(StoreResult<T>::failure(reason)); };
}

}  // namespace

EmbeddedStore::EmbeddedStore(const Settings& settings) : storage(settings.path) {
  // A second connection to ":memory:" would open another, empty database, so the reader and the
  // checkpointer exist just for a database file.
  if (settings.path != ":memory:") {
    reader = std::make_unique<Storage>(settings.path, Storage::Role::reader);
  }
  load();
  if (reader) {
    checkpointer = std::make_unique<WalCheckpointer>(settings.path);
    // The hook is in place before the writer exists, so the first batch is already measured. With
    // checkpointPages at 1000, a commit that leaves 999 pages in the log asks for nothing and one
    // that leaves 1000 requests a checkpoint.
    storage.onWalCommit([this, pages = settings.checkpointPages](int walPages) {
      if (walPages >= pages) {
        checkpointer->request();
      }
    });
  }
  writer = std::make_unique<GroupCommitWriter>(storage, settings.maxBatch, settings.batchWindow);
}

EmbeddedStore::~EmbeddedStore() = default;

void EmbeddedStore::load() {
  // Players and chapter records load side by side, each on a connection of its own.
  std::exception_ptr playerFailure;
  const auto loadPlayers = [this, &playerFailure](Storage& source) {
    try {
      const auto rows = static_cast<std::size_t>(source.playerRows());
      idsByKey.reserve(rows);
      // Ids start at 1 and slot 0 stays unused, so ten players with ids 1 to 10 need eleven slots.
      // Gaps in the ids make playerAt grow the vector further.
      players.reserve(rows + 1);
      // Names registered before spaces were folded may look alike; they stay, each found by its
      // exact name ignoring case, and are listed once here.
      LookalikeGroups alike;
      source.forEachPlayer([this, &alike](std::int64_t id, std::string username, std::int64_t count) {
        // If two stored names share a key, emplace keeps the id that was read first. The name is
        // moved away in the last of these steps because the first two still read it.
        idsByKey.emplace(usernameKey(username), id);
        alike.add(id, username);
        playerAt(id) = Player{std::move(username), count};
      });
      lookalikes.reserve(alike.names());
      alike.forEachKey([this](const std::string& key, std::int64_t) { lookalikes.insert(key); });
      if (const std::string warning = alike.warning(); !warning.empty()) std::fprintf(stderr, "%s\n", warning.c_str());
    } catch (...) {
      // An exception that leaves a thread's function ends the process, so the failure is kept here
      // and rethrown on the constructing thread after the join.
      playerFailure = std::current_exception();
    }
  };
  // The two loaders write to separate members: this one fills idsByKey, players and lookalikes,
  // while loadChapters fills chapters and lastBestAt. That is why they can run together without a
  // lock. With a single connection they run one after the other.
  std::thread playerLoader;
  if (reader) {
    playerLoader = std::thread(loadPlayers, std::ref(*reader));
  } else {
    loadPlayers(storage);
  }
  try {
    loadChapters();
  } catch (...) {
    // The thread must be joined before the exception goes on: destroying a joinable std::thread
    // terminates the process, and the loader still uses playerFailure on this stack frame.
    if (playerLoader.joinable()) {
      playerLoader.join();
    }
    throw;
  }
  if (playerLoader.joinable()) {
    playerLoader.join();
  }
  if (playerFailure) {
    std::rethrow_exception(playerFailure);
  }
}

void EmbeddedStore::loadChapters() {
  // Rows arrive chapter by chapter; each chapter's index sorts them once and builds in one pass.
  std::vector<RankKey> keys;
  keys.reserve(static_cast<std::size_t>(storage.chapterRows()));
  std::int64_t currentChapter = -1;
  // Hands the collected run of keys to its chapter. For rows of chapters 3, 3, 5 the first row
  // flushes nothing, the row of 5 stores two keys under 3, and the call after the loop stores the
  // last run. The empty check also keeps the starting value -1 from creating a chapter.
  const auto flush = [&] {
    if (!keys.empty()) {
      chapters[currentChapter].index.assign(std::move(keys));
      // A moved-from vector has no specified content, so it is cleared before the next chapter's
      // keys go in.
      keys.clear();
    }
  };
  storage.forEachRankEntry([&](std::int64_t chapterId, const RankKey& key) {
    if (chapterId != currentChapter) {
      flush();
      currentChapter = chapterId;
    }
    // The highest stored time becomes the starting point of nextBestAt, so new results sort after
    // the loaded ones even if the clock is now behind them.
    lastBestAt = std::max(lastBestAt, key.bestAt);
    keys.push_back(key);
  });
  flush();
}

// Grows the vector up to the id: with five slots, id 7 resizes it to eight and leaves 5 and 6 as
// empty players. Growth can move the elements, so a returned reference must not be kept across
// another call.
EmbeddedStore::Player& EmbeddedStore::playerAt(std::int64_t id) {
  const auto index = static_cast<std::size_t>(id);
  if (index >= players.size()) {
    players.resize(index + 1);
  }
  return players[index];
}

std::optional<std::int64_t> EmbeddedStore::playerId(std::string_view username) const {
  const auto it = idsByKey.find(usernameKey(username));
  if (it == idsByKey.end()) {
    return std::nullopt;
  }
  return it->second;
}

std::int64_t EmbeddedStore::nextBestAt() {
  // Strictly increasing even if the wall clock steps back, so "reached earlier" stays a true order.
  lastBestAt = std::max(lastBestAt + 1, nowMicros());
  return lastBestAt;
}

void EmbeddedStore::registerPlayer(std::string username, std::string promoCode, Done<Claim> done) {
  {
    // A quick refusal that spares the queue; the decision that counts is made on the writer
    // thread. The callback runs with the shared lock held, so it must not call a method that locks
    // the state again.
    const std::shared_lock state(stateMutex);
    if (playerId(username)) {
      done(Claim::nameTaken);
      return;
    }
  }
  auto fail = failWith(done);
  writer->submit({[this, username = std::move(username), promoCode = std::move(promoCode),
                   done = std::move(done)]() -> GroupCommitWriter::Committed {
                    // Checked on the writer thread, which runs registrations one at a time.
                    const std::string alike = lookalikeKey(username);
                    // Refuses a name that merely resembles an existing one, even where the exact
                    // name is free. The answer is returned as a commit step, so it goes out with
                    // the batch.
                    if (lookalikes.contains(alike)) {
                      return [done] { done(Claim::nameTaken); };
                    }
                    // The registration time is stored in whole seconds: 1,999,999 microseconds
                    // become 1.
                    const auto id = storage.insertPlayer(username, promoCode, nowMicros() / 1000000);
                    if (!id) {
                      // Taken by a write queued before this one, or the code collided.
                      const Claim claim = storage.usernameExists(username) ? Claim::nameTaken : Claim::codeTaken;
                      return [done, claim] { done(claim); };
                    }
                    lookalikes.insert(alike);
                    return [this, id = *id, username, done] {
                      {
                        // The player becomes visible to readers here, after the commit. The lock's
                        // scope ends before done, so the callback is free to use the store.
                        const std::unique_lock state(stateMutex);
                        idsByKey.emplace(usernameKey(username), id);
                        playerAt(id) = Player{username, 0};
                      }
                      done(Claim::registered);
                    };
                  },
                  std::move(fail)});
}

void EmbeddedStore::updateData(std::string username, ChapterUpload upload, Done<bool> done) {
  std::optional<std::int64_t> id;
  {
    const std::shared_lock state(stateMutex);
    id = playerId(username);
  }
  // An unknown player is answered without queueing a write. A known id stays valid while the write
  // waits, because nothing in this class removes players.
  if (!id) {
    done(false);
    return;
  }
  auto fail = failWith(done);
  writer->submit({[this, id = *id, upload, done = std::move(done)]() -> GroupCommitWriter::Committed {
                    // The database merges the upload with what it holds and returns the resulting
                    // key. That key, not the upload, goes into the index, so memory and disk
                    // agree.
                    const RankKey stored = storage.mergeChapterStats(id, upload.chapterId, upload.best, upload.total,
                                                                     upload.respawns, nextBestAt());
                    return [this, stored, chapterId = upload.chapterId, done] {
                      {
                        const std::unique_lock state(stateMutex);
                        // The first upload to a chapter creates its entry, which is one reason for
                        // the exclusive lock.
                        Chapter& chapter = chapters[chapterId];
                        try {
                          if (!chapter.stale) {
                            chapter.index.upsert(stored);
                          }
                        } catch (const std::exception& error) {
                          std::fprintf(stderr, "warning: rank index of chapter %lld is stale, using SQL: %s\n",
                                       static_cast<long long>(chapterId), error.what());
                          // The write has already committed, so the caller still gets true.
                          // Nothing clears the flag again: later uploads skip the index, and SQL
                          // answers for this chapter until the store is loaded anew.
                          chapter.stale = true;
                        }
                        // The lock order is state first, then board, as in scoreboard. Dropping
                        // the cached board does not disturb readers that already hold it, since
                        // they share ownership of the rows.
                        const std::lock_guard cache(chapter.boardMutex);
                        chapter.board.reset();
                      }
                      done(true);
                    };
                  },
                  std::move(fail)});
}

void EmbeddedStore::redemptions(std::string username, Done<std::optional<std::int64_t>> done) {
  std::optional<std::int64_t> count;
  {
    const std::shared_lock state(stateMutex);
    if (const auto id = playerId(username)) {
      count = players[static_cast<std::size_t>(*id)].redemptions;
    }
  }
  done(count);
}

void EmbeddedStore::redeem(std::string promoCode, RedemptionUse use, Done<bool> done) {
  auto fail = failWith(done);
  writer->submit({[this, promoCode = std::move(promoCode), use = std::move(use),
                   done = std::move(done)]() -> GroupCommitWriter::Committed {
                    // For day 100 this forgets everything before day 99, so days 99 and 100
                    // remain. A late use dated 99 then skips the cleanup because 99 is not above
                    // 100.
                    if (use.day > redemptionDay) {
                      // The day before stays: a use dated just before midnight may still be queued.
                      storage.forgetRedemptionsBefore(use.day - 1);
                      redemptionDay = use.day;
                    }
                    const auto redeemed = storage.redeem(promoCode, use.client, use.day, use.dailyLimit);
                    if (!redeemed) {
                      return [done] { done(false); };
                    }
                    return [this, redeemed = *redeemed, done] {
                      // A redemption can be accepted without being counted; the caller gets true
                      // but the owner's figure stays. A counted one copies the total from the
                      // database instead of adding one, and commit steps run in queue order, so
                      // the newest total stands last.
                      if (redeemed.counted) {
                        const std::unique_lock state(stateMutex);
                        playerAt(redeemed.ownerId).redemptions = redeemed.redemptions;
                      }
                      done(true);
                    };
                  },
                  std::move(fail)});
}

std::vector<BoardRow> EmbeddedStore::rowsOf(const std::vector<RankKey>& keys) const {
  std::vector<BoardRow> rows;
  rows.reserve(keys.size());
  for (const RankKey& key : keys) {
    // The index is unchecked. It relies on a ranked player already being in memory, which
    // updateData ensures by resolving the name there before it queues a result.
    rows.push_back({players[static_cast<std::size_t>(key.playerId)].username, key.best});
  }
  return rows;
}

void EmbeddedStore::scoreboard(std::int64_t chapterId, std::size_t limit, Done<Board> done) {
  // Stays null just for a stale chapter, which is what sends the call on to SQL below. A chapter
  // nobody has played yields an empty board, not a null one.
  Board rows;
  {
    const std::shared_lock state(stateMutex);
    const auto it = chapters.find(chapterId);
    if (it == chapters.end()) {
      rows = std::make_shared<const std::vector<BoardRow>>();
    } else if (!it->second.stale) {
      const Chapter& chapter = it->second;
      const std::lock_guard cache(chapter.boardMutex);
      // One board is cached per chapter, for the limit last asked for: requests for 10, 20 and 10
      // rows build it three times, while repeated requests for 10 share one copy until the next
      // upload.
      if (!chapter.board || chapter.boardLimit != limit) {
        // Readers hold the state lock shared, so no writer changes the index meanwhile.
        chapter.board = std::make_shared<const std::vector<BoardRow>>(rowsOf(chapter.index.top(limit)));
        chapter.boardLimit = limit;
      }
      rows = chapter.board;
    }
  }
  if (rows) {
    done(std::move(rows));
    return;
  }
  auto fail = failWith(done);
  readBySql(
      [this, chapterId, limit, done = std::move(done)](Storage& sql) {
        const auto keys = sql.topEntries(chapterId, static_cast<std::int64_t>(limit));
        Board board;
        {
          const std::shared_lock state(stateMutex);
          board = std::make_shared<const std::vector<BoardRow>>(rowsOf(keys));
        }
        done(std::move(board));
      },
      std::move(fail));
}

void EmbeddedStore::rank(std::string username, std::int64_t chapterId, Done<std::optional<std::int64_t>> done) {
  {
    const std::shared_lock state(stateMutex);
    const auto id = playerId(username);
    const auto it = chapters.find(chapterId);
    if (!id || it == chapters.end()) {
      done(std::optional<std::int64_t>{});
      return;
    }
    if (!it->second.stale) {
      const auto position = it->second.index.rank(*id);
      // A known player without a result in this chapter has no position and gets an empty answer,
      // the same as an unknown name.
      done(position ? std::optional<std::int64_t>(static_cast<std::int64_t>(*position)) : std::nullopt);
      return;
    }
  }
  // Called once the scope above has released the lock, because rankBySql takes it again and a
  // thread must not lock a std::shared_mutex it already holds.
  rankBySql(std::move(username), chapterId, std::move(done));
}

void EmbeddedStore::rankBySql(std::string username, std::int64_t chapterId, Done<std::optional<std::int64_t>> done) {
  std::optional<std::int64_t> id;
  {
    const std::shared_lock state(stateMutex);
    id = playerId(username);
  }
  if (!id) {
    done(std::optional<std::int64_t>{});
    return;
  }
  auto fail = failWith(done);
  readBySql([chapterId, id = *id, done = std::move(done)](Storage& sql) { done(sql.countRank(chapterId, id)); },
            std::move(fail));
}

void EmbeddedStore::readBySql(std::function<void(Storage&)> query, std::function<void(const std::string&)> fail) {
  if (!reader) {
    // An in-memory database has one connection; the query waits its turn on the writer thread.
    writer->submit({[this, query = std::move(query)]() -> GroupCommitWriter::Committed {
                      query(storage);
                      return {};
                    },
                    std::move(fail)});
    return;
  }
  try {
    // Callers come from different threads and share this one connection, so their queries take
    // turns. A StorageError is passed to fail; other exceptions go on to the caller.
    const std::lock_guard lock(readerMutex);
    query(*reader);
  } catch (const StorageError& error) {
    fail(error.what());
  }
}

std::size_t EmbeddedStore::playerCount() const {
  const std::shared_lock state(stateMutex);
  // Counts the keys, not the players vector, whose size includes slot 0 and any gaps between ids.
  return idsByKey.size();
}

void EmbeddedStore::playerRow(std::string username, std::int64_t chapterId, Done<std::optional<PlacedRow>> done) {
  {
    const std::shared_lock state(stateMutex);
    const auto id = playerId(username);
    const auto it = chapters.find(chapterId);
    if (!id || it == chapters.end()) {
      done(std::optional<PlacedRow>{});
      return;
    }
    if (!it->second.stale) {
      // Rank and best result are read under one shared lock, so no upload can come between them
      // and the row is consistent.
      const auto position = it->second.index.rank(*id);
      const auto key = it->second.index.find(*id);
      if (!position || !key) {
        done(std::optional<PlacedRow>{});
        return;
      }
      // The row carries the name as it was registered, which may differ in letter case from the
      // name the caller passed.
      done(
          std::optional<PlacedRow>{PlacedRow{static_cast<std::int64_t>(*position),
                                             BoardRow{players.at(static_cast<std::size_t>(*id)).username, key->best}}});
      return;
    }
  }
  // The index is stale: the rank and the figures come from SQL.
  rankBySql(username, chapterId, [this, username, chapterId, done](StoreResult<std::optional<std::int64_t>> position) {
    if (!position.ok()) {
      done(StoreResult<std::optional<PlacedRow>>::failure(position.error()));
      return;
    }
    if (!position.value()) {
      done(std::optional<PlacedRow>{});
      return;
    }
    std::optional<std::int64_t> id;
    std::string stored;
    {
      const std::shared_lock state(stateMutex);
      id = playerId(username);
      if (id) stored = players.at(static_cast<std::size_t>(*id)).username;
    }
    auto fail = failWith(done);
    readBySql(
        [chapterId, id = id.value_or(0), rank = *position.value(), stored, done](Storage& sql) {
          const auto stats = sql.chapterStats(chapterId, id);
          done(stats ? std::optional<PlacedRow>{PlacedRow{rank, BoardRow{stored, std::get<0>(*stats)}}} : std::nullopt);
        },
        std::move(fail));
  });
}

}  // namespace zr
