/*
 * Computes each answer from its arguments alone, keeping nothing between calls.
 */
#include "game/RunRules.h"

#include <algorithm>

#include "platform/core/Saturating.h"

namespace zr {

// A climb of 7.9 units gives 1 point; a drop of 3 gives 0, not -1.
int RunRules::scoreFromClimb(float baseHeight, float height) { return static_cast<int>((height - baseHeight) * 0.25f); }

std::optional<int> RunRules::levelAfter(int score, int nextLevelScore, int currentLevelIdx, int levelCount) {
  // A score equal to the mark stays on its level; with 3 levels, index 2 is the last.
  if (score <= nextLevelScore || currentLevelIdx >= levelCount - 1) return std::nullopt;
  return currentLevelIdx + 1;
}

int RunRules::nextLevelMark(int score, int levelLength) { return saturatingAdd(score, levelLength); }

int RunRules::highScoreBonus(int score, int previousHighScore) { return std::max(0, score - previousHighScore); }

bool RunRules::isAdDue(int runCount, int cadence) { return cadence > 0 && runCount % cadence == 0; }

bool RunRules::isDailyBonusDue(CalendarDate lastPaid, CalendarDate today) { return !(lastPaid == today); }

RunRules::PromotionPayout RunRules::promotionPayout(int rewardedCount, int reportedCount) {
  if (reportedCount == -1 || reportedCount == rewardedCount) return {};
  // Widened before the subtraction, so counts far apart cannot overflow int.
  const std::int64_t uses = std::int64_t{reportedCount} - rewardedCount;
  if (uses < 0 || uses > maxPromotionUsesPerAnswer) return {PromotionPayout::Outcome::Implausible, 0, 0};
  // With 3 rewarded and 5 reported, 2 uses pay 5 * 10 = 50 coins each.
  return {PromotionPayout::Outcome::Pays, uses, saturatingMul(reportedCount, promotionCoinsPerCount)};
}

}  // namespace zr
