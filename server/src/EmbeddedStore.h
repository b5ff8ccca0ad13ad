#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <shared_mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "GroupCommitWriter.h"
#include "RankIndex.h"
#include "ScoreStore.h"
#include "Storage.h"
#include "WalCheckpointer.h"

namespace zr {

/// The store of one process: SQLite on disk, and every player and chapter order in memory.
/// Reads are answered from memory on the caller's thread; writes go through the group-commit
/// writer and are answered, and mirrored in memory, once their batch has committed.
class EmbeddedStore : public ScoreStore {
 public:
  struct Settings {
    std::string path = ":memory:";
    std::size_t maxBatch = 64;
    std::chrono::microseconds batchWindow{2000};
    int checkpointPages = 1000;  ///< log size that asks for a checkpoint
  };

  /// Opens the database, loads every player and rebuilds each chapter's rank index.
  /// Throws StorageError when the database cannot be opened or read.
  explicit EmbeddedStore(const Settings& settings);
  ~EmbeddedStore() override;

  void registerPlayer(std::string username, std::string promoCode, Done<Claim> done) override;
  void updateData(std::string username, ChapterUpload upload, Done<bool> done) override;
  void redemptions(std::string username, Done<std::optional<std::int64_t>> done) override;
  void redeem(std::string promoCode, RedemptionUse use, Done<bool> done) override;
  void scoreboard(std::int64_t chapterId, std::size_t limit, Done<Board> done) override;
  void rank(std::string username, std::int64_t chapterId, Done<std::optional<std::int64_t>> done) override;
  void playerRow(std::string username, std::int64_t chapterId, Done<std::optional<PlacedRow>> done) override;

  /// The same rank answered by SQL counts on the reader connection: the fallback of a chapter
  /// whose index could not be updated, and the tests' oracle.
  void rankBySql(std::string username, std::int64_t chapterId, Done<std::optional<std::int64_t>> done);

  /// Number of players in memory.
  std::size_t playerCount() const;

 private:
  struct Player {
    std::string username;
    std::int64_t redemptions = 0;
  };

  Player& playerAt(std::int64_t id);  // caller holds the state lock for writing

  struct Chapter {
    RankIndex index;
    // Set when a committed write could not be mirrored; rank and scoreboard then use SQL.
    bool stale = false;
    // Cached first rows; readers fill it under the shared state lock, hence its own mutex.
    mutable std::mutex boardMutex;
    mutable Board board;
    mutable std::size_t boardLimit = 0;
  };

  void load();
  void loadChapters();
  std::optional<std::int64_t> playerId(std::string_view username) const;  // caller holds the state lock
  std::vector<BoardRow> rowsOf(const std::vector<RankKey>& keys) const;   // caller holds the state lock
  std::int64_t nextBestAt();                                              // writer thread only
  // Runs `query` on the reader connection, or on the writer thread for an in-memory database.
  void readBySql(std::function<void(Storage&)> query, std::function<void(const std::string&)> fail);

  Storage storage;
  std::unique_ptr<Storage> reader;  // none for an in-memory database
  std::mutex readerMutex;
  mutable std::shared_mutex stateMutex;  // guards the maps below
  std::unordered_map<std::string, std::int64_t> idsByKey;
  std::unordered_set<std::string> lookalikes;  // every name's lookalikeKey; load and writer thread only
  std::vector<Player> players;                 // by id: SQLite hands out ids densely from 1
  std::unordered_map<std::int64_t, Chapter> chapters;
  std::int64_t lastBestAt = 0;
  std::int64_t redemptionDay = 0;  // latest day of a redemption; writer thread only
  std::unique_ptr<WalCheckpointer> checkpointer;
  std::unique_ptr<GroupCommitWriter> writer;  // last: its thread stops first
};

}  // namespace zr
