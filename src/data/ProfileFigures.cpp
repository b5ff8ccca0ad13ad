/*
 * Corrects a profile's figures in place and collects a sentence for each correction. A small
 * checker holds a reference to the list of changes, so its two rules, a range and a sum that may
 * not lie below a best score, report to the same place. Ranges must be applied before the sums are
 * compared, because the comparison relies on a best score that is already in range.
 */
#include "data/ProfileFigures.h"

#include <limits>

namespace zr {

namespace {

constexpr int maxInt = std::numeric_limits<int>::max();

class FigureCheck {
 public:
  explicit FigureCheck(std::vector<std::string>& changes) : changes(changes) {}

  void range(const std::string& name, int& value, int low, int high) {
    if (value >= low && value <= high) return;
    // The value lies outside here, so one bound or the other applies: a month of 13 becomes 12,
    // one of -3 becomes 0.
    const int clamped = value < low ? low : high;
    changes.push_back("\"" + name + "\" " + std::to_string(value) + " is out of range; using " +
                      std::to_string(clamped));
    value = clamped;
  }

  void sumNotBelowBest(const std::string& name, int& sum, int best) {
    if (sum >= best) return;
    changes.push_back("\"" + name + "\" " + std::to_string(sum) + " is below the best score " + std::to_string(best) +
                      "; using " + std::to_string(best));
    sum = best;
  }

 private:
  std::vector<std::string>& changes;
};

}  // namespace

std::vector<std::string> clampProfileFigures(PlayerData& data) {
  std::vector<std::string> changes;
  FigureCheck check(changes);
  check.range("currentPlayer", data.currentPlayer, 0, maxInt);
  check.range("currentChapterId", data.currentChapterId, -1, maxInt);
  check.range("currentJetpack", data.currentJetpack, 0, maxInt);
  check.range("highScore", data.highScore, 0, maxInt);
  check.range("respawns", data.respawns, 0, maxInt);
  check.range("totalScore", data.totalScore, 0, maxInt);
  // With a best score of 300, a stored total of -5 first becomes 0 and is then raised to 300.
  check.sumNotBelowBest("totalScore", data.totalScore, data.highScore);
  check.range("promotionCount", data.promotionCount, 0, maxInt);
  check.range("newUnlockItemIndex", data.newUnlockItemIndex, 0, maxInt);
  for (std::size_t i = 0; i < data.chapterPlayerData.size(); ++i) {
    ChapterPlayerData& record = data.chapterPlayerData[i];
    // The index in the prefix tells which record was changed, as in
    // "chapterPlayerData[2].respawns".
    const std::string prefix = "chapterPlayerData[" + std::to_string(i) + "].";
    check.range(prefix + "chapterId", record.chapterId, -1, maxInt);
    check.range(prefix + "respawns", record.respawns, 0, maxInt);
    check.range(prefix + "highScore", record.highScore, 0, maxInt);
    check.range(prefix + "totalScore", record.totalScore, 0, maxInt);
    check.sumNotBelowBest(prefix + "totalScore", record.totalScore, record.highScore);
  }
  check.range("coins", data.coins, 0, maxInt);
  // Zero stays allowed in each part of the date, since a new profile holds 0 there.
  check.range("lastPlayedYear", data.lastPlayedYear, 0, 9999);
  check.range("lastPlayedMonth", data.lastPlayedMonth, 0, 12);
  check.range("lastPlayedDay", data.lastPlayedDay, 0, 31);
  return changes;
}

}  // namespace zr
