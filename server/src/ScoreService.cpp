/*
 * Turns the game's calls into store calls and shapes the answers. Registration draws a code,
 * offers it to the store and starts over from inside the store's callback when that code is taken.
 * Scoreboards are written as JSON and kept per chapter under a mutex, as callbacks may run on
 * several threads. The registration and scoreboard callbacks capture this, so the service must
 * outlive the requests it has started.
 */
#include "ScoreService.h"

#include <exception>
#include <nlohmann/json.hpp>
#include <utility>
#include <vector>

namespace zr {

ScoreService::ScoreService(ScoreStore& store, PromoCodeGenerator& codes, std::int64_t maxRedemptionsPerDay,
                           WallClock clock)
    : store(store),
      codes(codes),
      maxRedemptionsPerDay(maxRedemptionsPerDay),
      clock(clock ? std::move(clock) : [] { return std::chrono::system_clock::now(); }) {}

void ScoreService::registerPlayer(std::string_view username, Done<Registration> done) {
  // A code collision draws again; sixteen in a row mean the code space is all but used up.
  constexpr int maxAttempts = 16;
  claim(std::string(username), maxAttempts, std::move(done));
}

// One attempt: draw a code, then let the store claim name and code together. Only codeTaken leads
// to another attempt, so a start at 16 draws at most 16 codes, and a collision with attemptsLeft
// at 1 ends in failure.
void ScoreService::claim(std::string username, int attemptsLeft, Done<Registration> done) {
  std::string code;
  try {
    code = codes.next();
  } catch (const std::exception& error) {
    // An exception from the generator becomes a failure result, so the caller still gets its
    // answer through done.
    done(StoreResult<Registration>::failure(error.what()));
    return;
  }
  store.registerPlayer(
      username, code,
      [this, username, code, attemptsLeft, done = std::move(done)](StoreResult<ScoreStore::Claim> claimed) mutable {
        if (!claimed.ok()) {
          done(StoreResult<Registration>::failure(claimed.error()));
        } else if (claimed.value() == ScoreStore::Claim::registered) {
          done(Registration{true, std::move(code)});
        } else if (claimed.value() == ScoreStore::Claim::nameTaken) {
          // A taken name is an ordinary answer, with registered false and an empty code; another
          // code would not help.
          done(Registration{});
        } else if (attemptsLeft > 1) {
          claim(std::move(username), attemptsLeft - 1, std::move(done));
        } else {
          done(StoreResult<Registration>::failure("no free promotion code found"));
        }
      });
}

void ScoreService::updateData(std::string_view username, const ChapterUpload& upload, Done<bool> done) {
  store.updateData(std::string(username), upload, std::move(done));
}

void ScoreService::redemptions(std::string_view username, Done<std::optional<std::int64_t>> done) {
  store.redemptions(std::string(username), std::move(done));
}

void ScoreService::usePromoCode(std::string_view promoCode, std::string_view client, Done<bool> done) {
  // The system clock counts Unix time, so whole days since its epoch are UTC days.
  const auto day = std::chrono::floor<std::chrono::days>(clock()).time_since_epoch().count();
  store.redeem(std::string(promoCode),
               RedemptionUse{std::string(client), static_cast<std::int64_t>(day), maxRedemptionsPerDay},
               std::move(done));
}

void ScoreService::scoreboardJson(std::int64_t chapterId, Done<std::string> done) {
  store.scoreboard(chapterId, scoreboardSize,
                   [this, chapterId, done = std::move(done)](StoreResult<ScoreStore::Board> rows) {
                     if (!rows.ok()) {
                       done(StoreResult<std::string>::failure(rows.error()));
                       return;
                     }
                     done(boardJson(chapterId, rows.value()));
                   });
}

std::string ScoreService::boardJson(std::int64_t chapterId, const ScoreStore::Board& rows) {
  {
    const std::lock_guard lock(boardMutex);
    const auto it = boards.find(chapterId);
    // Compares pointers, not rows. The entry holds its own reference to the board, so no other
    // board can appear at that address while it is cached.
    if (it != boards.end() && it->second.rows == rows) {
      return *it->second.json;
    }
  }
  // Written by hand, member by member, as [{"rank":1,"username":"...","highscore":N},...];
  // only the name goes through the JSON library, for its escaping.
  std::string json = "[";
  // The rank is the row's place in the board, so equal scores still get different ranks; an empty
  // board gives [].
  std::int64_t position = 0;
  for (const BoardRow& row : *rows) {
    json += position == 0 ? "{\"rank\":" : ",{\"rank\":";
    json += std::to_string(++position);
    json += ",\"username\":";
    json += nlohmann::json(row.username).dump();
    json += ",\"highscore\":";
    json += std::to_string(row.best);
    json += '}';
  }
  json += ']';
  // The lock is not held while the text is built, so two threads may build at once and the last
  // one stays cached. If that is the older board, the pointer check above just causes a rebuild.
  const std::lock_guard lock(boardMutex);
  boards[chapterId] = {rows, std::make_shared<const std::string>(json)};
  return json;
}

void ScoreService::rank(std::string_view username, std::int64_t chapterId, Done<std::optional<std::int64_t>> done) {
  store.rank(std::string(username), chapterId, std::move(done));
}

}  // namespace zr
