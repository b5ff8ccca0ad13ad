/*
 * Checks the arithmetic behind a run's score, levels, bonuses, ad timing and promotion payouts by
 * calling RunRules with fixed inputs, with no scene or engine set up. Where a rule has several
 * edge cases, a local table pairs inputs with the expected result, and a loop uses EXPECT so that
 * one failing row doesn't hide the rest. The tests share only a constant, so they can run in any
 * order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

#include "game/RunRules.h"

namespace zr {
namespace {

constexpr int maxInt = std::numeric_limits<int>::max();

TEST(RunRules, TheScoreIsAQuarterOfTheClimbInSinglePrecisionTruncatedTowardZero) {
  const float base = -2.5f;
  // Just under 4 units in exact arithmetic, but the single-precision difference rounds to 4.
  const float underFour = std::nextafter(base + 4.0f, 0.0f);
  struct Case {
    float height;
    int score;
  };
  // A climb of -7.9 is -1.975 quarters and scores -1, where rounding down would give -2.
  for (const Case c : {Case{base, 0}, Case{base - 0.4f, 0}, Case{base - 7.9f, -1}, Case{base + 3.9f, 0},
                       Case{underFour, 1}, Case{base + 10.0f, 2}, Case{base + 401.0f, 100}}) {
    EXPECT_EQ(RunRules::scoreFromClimb(base, c.height), c.score) << c.height;
  }
}

TEST(RunRules, AtMostOneLevelBeginsAndOnlyPastTheMark) {
  struct Case {
    int score, mark, level, levels;
    std::optional<int> next;
  };
  // Levels count from zero, so level 2 of 3 is the last and has no successor however high the
  // score.
  for (const Case c : {Case{20, 20, 0, 3, std::nullopt},               // reaching the mark is not passing it
                       Case{21, 20, 0, 3, 1}, Case{500, 20, 0, 3, 1},  // a jump over two marks: one level
                       Case{91, 90, 1, 3, 2}, Case{1000, 90, 2, 3, std::nullopt},  // the last level stays
                       Case{21, 20, 0, 1, std::nullopt}}) {
    EXPECT_EQ(RunRules::levelAfter(c.score, c.mark, c.level, c.levels), c.next)
        << c.score << " past " << c.mark << " on level " << c.level << " of " << c.levels;
  }
  EXPECT_EQ(RunRules::nextLevelMark(60, 30), 90) << "measured from the score reached";
  // Adding 30 here would overflow int, so the mark has to stop at the largest value.
  EXPECT_EQ(RunRules::nextLevelMark(maxInt - 5, 30), maxInt);
}

TEST(RunRules, TheHighScoreBonusIsTheExcessOverThePreviousBest) {
  EXPECT_EQ(RunRules::highScoreBonus(50, 40), 10);
  EXPECT_EQ(RunRules::highScoreBonus(40, 40), 0);
  // A run below the best pays zero, not -10.
  EXPECT_EQ(RunRules::highScoreBonus(30, 40), 0);
  EXPECT_EQ(RunRules::highScoreBonus(7, 0), 7);
}

TEST(RunRules, AnAdIsDueOnEveryMultipleOfTheCadence) {
  struct Case {
    int runs, cadence;
    bool due;
  };
  // A cadence of zero or less means no ad is ever due.
  for (const Case c : {Case{12, 12, true}, Case{24, 12, true}, Case{11, 12, false}, Case{13, 12, false},
                       Case{1, 1, true}, Case{3, 2, false}, Case{12, 0, false}, Case{12, -3, false}}) {
    EXPECT_EQ(RunRules::isAdDue(c.runs, c.cadence), c.due) << c.runs << " runs, cadence " << c.cadence;
  }
}

TEST(RunRules, TheDailyBonusIsDueOnAnyOtherDate) {
  const CalendarDate paid{2026, 2, 1};
  EXPECT_FALSE(RunRules::isDailyBonusDue(paid, {2026, 2, 1}));
  // Earlier dates and a default-constructed one count as different too, so the rule is inequality,
  // not "later than".
  for (const CalendarDate other : {CalendarDate{2026, 2, 2}, CalendarDate{2026, 3, 1}, CalendarDate{2027, 2, 1},
                                   CalendarDate{2026, 1, 31}, CalendarDate{}}) {
    EXPECT_TRUE(RunRules::isDailyBonusDue(paid, other)) << other.year << "-" << other.month << "-" << other.day;
  }
}

TEST(RunRules, EachNewUseOfTheCodePaysTenTimesTheServersCount) {
  using Outcome = RunRules::PromotionPayout::Outcome;
  struct Case {
    const char* name;
    int rewarded, reported;
    Outcome outcome;
    std::int64_t uses;
    int coinsEach;
  };
  // The new uses are reported minus rewarded, but the coins for each come from the whole reported
  // count: 2 rewarded and 3 reported give one use worth 30. A reported -1 must yield Nothing,
  // although it is also below the rewarded count.
  for (const Case c :
       {Case{"three new uses", 0, 3, Outcome::Pays, 3, 30}, Case{"one new use", 2, 3, Outcome::Pays, 1, 30},
        Case{"nothing new", 3, 3, Outcome::Nothing, 0, 0}, Case{"a failed request", 0, -1, Outcome::Nothing, 0, 0},
        Case{"the most new uses believed", 0, 100, Outcome::Pays, 100, 1000},
        Case{"one use too many", 0, 101, Outcome::Implausible, 0, 0},
        Case{"fewer than already rewarded", 5, 3, Outcome::Implausible, 0, 0},
        Case{"a count so large its coins saturate", maxInt - 47, maxInt, Outcome::Pays, 47, maxInt}}) {
    const RunRules::PromotionPayout payout = RunRules::promotionPayout(c.rewarded, c.reported);
    EXPECT_EQ(payout.outcome, c.outcome) << c.name;
    EXPECT_EQ(payout.uses, c.uses) << c.name;
    EXPECT_EQ(payout.coinsEach, c.coinsEach) << c.name;
  }
}

}  // namespace
}  // namespace zr
