#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "PromoCodeGenerator.h"
#include "ScoreStore.h"

namespace zr {

/// The game's server-side operations on top of a ScoreStore: codes are drawn here, scoreboards
/// are written as JSON here, so every store gives the same answers byte for byte.
/// Each operation answers through its callback, possibly later and on another thread.
class ScoreService {
 public:
  template <typename T>
  using Done = ScoreStore::Done<T>;

  /// How many rows a scoreboard holds at most.
  static constexpr std::size_t scoreboardSize = 100;

  /// Uses of one code counted per day in all, unless set otherwise.
  static constexpr std::int64_t defaultMaxRedemptionsPerDay = 50;

  using WallClock = std::function<std::chrono::system_clock::time_point()>;

  /// `clock` tells the day of a redemption (in UTC); empty means the system clock.
  ScoreService(ScoreStore& store, PromoCodeGenerator& codes,
               std::int64_t maxRedemptionsPerDay = defaultMaxRedemptionsPerDay, WallClock clock = {});

  struct Registration {
    bool registered = false;  ///< false: the name is taken
    std::string promoCode;
  };

  /// Registers a valid username; the code is unique and returned only here.
  void registerPlayer(std::string_view username, Done<Registration> done);

  /// Merges absolute figures of one chapter; false for an unknown player.
  void updateData(std::string_view username, const ChapterUpload& upload, Done<bool> done);

  /// How often the player's code was redeemed; nothing for an unknown player.
  void redemptions(std::string_view username, Done<std::optional<std::int64_t>> done);

  /// Counts one redemption of a normalised code by the client with key `client`, at most once per
  /// client and day and up to the daily limit; false when no player owns the code.
  void usePromoCode(std::string_view promoCode, std::string_view client, Done<bool> done);

  /// The chapter's scoreboard as a JSON array of {rank, username, highscore}.
  void scoreboardJson(std::int64_t chapterId, Done<std::string> done);

  /// 1-based rank; nothing for an unknown name or no record.
  void rank(std::string_view username, std::int64_t chapterId, Done<std::optional<std::int64_t>> done);

 private:
  void claim(std::string username, int attemptsLeft, Done<Registration> done);
  std::string boardJson(std::int64_t chapterId, const ScoreStore::Board& rows);

  // The JSON of the last board seen per chapter, reused while the store hands out the same board.
  struct CachedBoard {
    ScoreStore::Board rows;
    std::shared_ptr<const std::string> json;
  };

  ScoreStore& store;
  PromoCodeGenerator& codes;
  std::int64_t maxRedemptionsPerDay;
  WallClock clock;
  std::mutex boardMutex;
  std::unordered_map<std::int64_t, CachedBoard> boards;
};

}  // namespace zr
