#pragma once

#include <cstdint>
#include <optional>

#include "game/CalendarDate.h"

namespace zr {

/// The rules of a run and of the idle main screen, as plain functions on values: no scene, no
/// profile store. GameService asks them and applies what they decide.
class RunRules {
 public:
  RunRules() = delete;

  static constexpr int dailyBonus = 50;
  /// More new uses of the player's code than this in one answer are not believed: a real code is
  /// shared with friends, and each use shows a notice of its own.
  static constexpr std::int64_t maxPromotionUsesPerAnswer = 100;
  /// Coins per new use, for each use the server counts.
  static constexpr int promotionCoinsPerCount = 10;

  /// One point per 4 units climbed since the run's base height, truncated toward zero. The
  /// difference is taken in single precision, as the character's position is.
  static int scoreFromClimb(float baseHeight, float height);

  /// The level that begins when the score reaches score: the next one once the score is past
  /// the current level's mark, and none on the chapter's last level. At most one per call.
  static std::optional<int> levelAfter(int score, int nextLevelScore, int currentLevelIdx, int levelCount);
  /// The mark of a level that begins at score: measured from the score reached, not from the
  /// previous mark.
  static int nextLevelMark(int score, int levelLength);

  /// A run passes the chapter's best once its score is above it; a chapter without a best yet (0)
  /// has none to pass, so its first run does not celebrate its first point.
  static bool passesBest(int score, int best) { return best > 0 && score > best; }

  /// What a run that ends with score pays above the chapter's previous best: the excess, or 0.
  static int highScoreBonus(int score, int previousHighScore);

  /// An ad is due after a run that brings the chapter's run count to a multiple of the cadence.
  static bool isAdDue(int runCount, int cadence);

  /// The daily bonus is due on any local date other than the one last paid on (the clock may
  /// have been set back).
  static bool isDailyBonusDue(CalendarDate lastPaid, CalendarDate today);

  /// The reward for the server's count of uses of the player's code.
  struct PromotionPayout {
    enum class Outcome { Nothing, Implausible, Pays };
    Outcome outcome = Outcome::Nothing;
    /// New uses, one notice each.
    std::int64_t uses = 0;
    /// Coins for each new use: ten times the server's whole count, saturated.
    int coinsEach = 0;
  };
  /// A failed request reports -1 and pays nothing; fewer uses than already rewarded, or more new
  /// ones than maxPromotionUsesPerAnswer, are implausible and pay nothing.
  static PromotionPayout promotionPayout(int rewardedCount, int reportedCount);
};

}  // namespace zr
