#include "ScoreService.h"

#include <chrono>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <vector>

#include "StorageError.h"
#include "Validation.h"

namespace zr {

namespace {

std::int64_t nowMicros() {
  return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

}  // namespace

ScoreService::ScoreService(Storage& storage, PromoCodeGenerator& codes) : storage(storage), codes(codes) {
  storage.forEachPlayer([this](std::int64_t id, std::string username, std::int64_t count) {
    idsByKey.emplace(usernameKey(username), id);
    players.emplace(id, Player{std::move(username), count});
  });
  // Entries arrive chapter by chapter in rank order; each chapter is built in one pass.
  std::vector<RankKey> keys;
  std::int64_t currentChapter = -1;
  const auto flush = [&] {
    if (!keys.empty()) {
      chapters[currentChapter].index.assign(keys);
      keys.clear();
    }
  };
  storage.forEachRankEntry([&](std::int64_t chapterId, const RankKey& key) {
    if (chapterId != currentChapter) {
      flush();
      currentChapter = chapterId;
    }
    keys.push_back(key);
  });
  flush();
  lastBestAt = storage.maxBestAt();
}

std::optional<std::int64_t> ScoreService::playerId(std::string_view username) const {
  const auto it = idsByKey.find(usernameKey(username));
  if (it == idsByKey.end()) {
    return std::nullopt;
  }
  return it->second;
}

std::int64_t ScoreService::nextBestAt() {
  // Strictly increasing even if the wall clock steps back, so "reached earlier" stays a true order.
  lastBestAt = std::max(lastBestAt + 1, nowMicros());
  return lastBestAt;
}

ScoreService::Registration ScoreService::registerPlayer(std::string_view username) {
  const std::lock_guard writer(writerMutex);
  {
    const std::shared_lock state(stateMutex);
    if (playerId(username)) {
      return {};
    }
  }
  // A constraint failure after the name check can only be a code collision: draw again.
  constexpr int maxAttempts = 16;
  for (int attempt = 0; attempt < maxAttempts; ++attempt) {
    std::string code = codes.next();
    const auto id = storage.insertPlayer(username, code, nowMicros() / 1000000);
    if (!id) {
      continue;
    }
    const std::unique_lock state(stateMutex);
    idsByKey.emplace(usernameKey(username), *id);
    players.emplace(*id, Player{std::string(username), 0});
    return {true, std::move(code)};
  }
  throw StorageError("no free promotion code found");
}

bool ScoreService::updateData(std::string_view username, std::int64_t chapterId, std::int64_t best, std::int64_t total,
                              std::int64_t respawns) {
  const std::lock_guard writer(writerMutex);
  std::optional<std::int64_t> id;
  {
    const std::shared_lock state(stateMutex);
    id = playerId(username);
  }
  if (!id) {
    return false;
  }
  const std::int64_t candidateAt = nextBestAt();
  const RankKey stored = storage.mergeChapterStats(*id, chapterId, best, total, respawns, candidateAt);
  const std::unique_lock state(stateMutex);
  Chapter& chapter = chapters[chapterId];
  try {
    if (!chapter.stale) {
      chapter.index.upsert(stored);
    }
  } catch (const std::exception& error) {
    std::fprintf(stderr, "warning: rank index of chapter %lld is stale, using SQL: %s\n",
                 static_cast<long long>(chapterId), error.what());
    chapter.stale = true;
  }
  chapter.board.reset();
  return true;
}

std::optional<std::int64_t> ScoreService::redemptions(std::string_view username) const {
  const std::shared_lock state(stateMutex);
  const auto id = playerId(username);
  if (!id) {
    return std::nullopt;
  }
  return players.at(*id).redemptions;
}

bool ScoreService::usePromoCode(std::string_view promoCode) {
  const std::lock_guard writer(writerMutex);
  const auto owner = storage.redeem(promoCode);
  if (!owner) {
    return false;
  }
  const std::unique_lock state(stateMutex);
  players.at(owner->first).redemptions = owner->second;
  return true;
}

std::string ScoreService::boardJson(const std::vector<RankKey>& keys) const {
  nlohmann::ordered_json rows = nlohmann::ordered_json::array();
  std::int64_t position = 0;
  for (const RankKey& key : keys) {
    rows.push_back({{"rank", ++position}, {"username", players.at(key.playerId).username}, {"highscore", key.best}});
  }
  return rows.dump();
}

std::string ScoreService::scoreboardJson(std::int64_t chapterId) const {
  {
    const std::shared_lock state(stateMutex);
    const auto it = chapters.find(chapterId);
    if (it == chapters.end()) {
      return "[]";
    }
    const Chapter& chapter = it->second;
    if (!chapter.stale) {
      const std::lock_guard cache(chapter.boardMutex);
      if (!chapter.board) {
        // Readers hold the state lock shared, so no writer changes the index meanwhile.
        chapter.board = std::make_shared<const std::string>(boardJson(chapter.index.top(scoreboardSize)));
      }
      return *chapter.board;
    }
  }
  // Same lock order as the writers: Storage first, then the state.
  const std::lock_guard writer(writerMutex);
  const auto keys = storage.topEntries(chapterId, static_cast<std::int64_t>(scoreboardSize));
  const std::shared_lock state(stateMutex);
  return boardJson(keys);
}

std::optional<std::int64_t> ScoreService::rank(std::string_view username, std::int64_t chapterId) const {
  std::optional<std::int64_t> id;
  {
    const std::shared_lock state(stateMutex);
    id = playerId(username);
    const auto it = chapters.find(chapterId);
    if (!id || it == chapters.end()) {
      return std::nullopt;
    }
    if (!it->second.stale) {
      const auto position = it->second.index.rank(*id);
      if (!position) {
        return std::nullopt;
      }
      return static_cast<std::int64_t>(*position);
    }
  }
  const std::lock_guard writer(writerMutex);
  return storage.countRank(chapterId, *id);
}

std::optional<std::int64_t> ScoreService::rankBySql(std::string_view username, std::int64_t chapterId) {
  std::optional<std::int64_t> id;
  {
    const std::shared_lock state(stateMutex);
    id = playerId(username);
  }
  if (!id) {
    return std::nullopt;
  }
  const std::lock_guard writer(writerMutex);
  return storage.countRank(chapterId, *id);
}

std::size_t ScoreService::playerCount() const {
  const std::shared_lock state(stateMutex);
  return players.size();
}

}  // namespace zr
