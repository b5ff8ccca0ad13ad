#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "PromoCodeGenerator.h"
#include "RankIndex.h"
#include "ScoreService.h"
#include "Storage.h"

namespace zr {
namespace {

TEST(RankIndexTest, MatchesASortedListUnderRandomMovesWithTies) {
  std::mt19937 random(7);
  RankIndex index;
  std::map<std::int64_t, RankKey> truth;
  for (int step = 0; step < 4000; ++step) {
    // Few distinct scores and times make ties on best and on bestAt common.
    const auto draw = [&](unsigned range) { return static_cast<std::int64_t>(random() % range); };
    const RankKey key{draw(8), draw(4), draw(300)};
    index.upsert(key);
    truth[key.playerId] = key;
    if (step % 500 != 499) {
      continue;
    }
    std::vector<RankKey> sorted;
    for (const auto& [id, k] : truth) {
      sorted.push_back(k);
    }
    std::sort(sorted.begin(), sorted.end(), RankOrder{});
    ASSERT_EQ(index.size(), sorted.size());
    for (std::size_t i = 0; i < sorted.size(); ++i) {
      ASSERT_EQ(index.rank(sorted[i].playerId), i + 1) << "player " << sorted[i].playerId;
    }
    const auto top = index.top(10);
    ASSERT_TRUE(std::equal(top.begin(), top.end(), sorted.begin()));
  }
  EXPECT_EQ(index.rank(100000), std::nullopt);
}

TEST(RankIndexTest, AssignRebuildsFromScratch) {
  RankIndex index;
  index.upsert({5, 1, 9});
  index.assign({{10, 3, 1}, {10, 2, 2}, {7, 1, 3}});
  EXPECT_EQ(index.size(), 3U);
  EXPECT_EQ(index.rank(2), 1U);  // same best, reached earlier
  EXPECT_EQ(index.rank(1), 2U);
  EXPECT_EQ(index.rank(3), 3U);
  EXPECT_EQ(index.rank(9), std::nullopt);
}

class ScoreServiceTest : public ::testing::Test {
 protected:
  Storage storage{":memory:"};
  PromoCodeGenerator codes;
  ScoreService service{storage, codes};
};

TEST_F(ScoreServiceTest, IndexAgreesWithSqlCountOnRandomWorkloads) {
  std::mt19937 random(11);
  std::vector<std::string> names;
  for (int i = 0; i < 200; ++i) {
    names.push_back("player " + std::to_string(i));
    ASSERT_TRUE(service.registerPlayer(names.back()).registered);
  }
  for (int step = 0; step < 3000; ++step) {
    const std::string& name = names[random() % names.size()];
    const auto draw = [&](unsigned range) { return static_cast<std::int64_t>(random() % range); };
    const std::int64_t best = draw(15);
    service.updateData(name, draw(2), best, best + draw(50), draw(40));
  }
  const auto checkAgreement = [&](const ScoreService& s, ScoreService& oracle) {
    for (std::int64_t chapter = 0; chapter < 3; ++chapter) {
      for (const std::string& name : names) {
        ASSERT_EQ(s.rank(name, chapter), oracle.rankBySql(name, chapter)) << name << " in " << chapter;
      }
      // The scoreboard lists the same order: row i has rank i + 1 and the rank query agrees.
      const auto rows = nlohmann::json::parse(s.scoreboardJson(chapter));
      ASSERT_LE(rows.size(), ScoreService::scoreboardSize);
      for (std::size_t i = 0; i < rows.size(); ++i) {
        ASSERT_EQ(rows[i]["rank"].get<std::int64_t>(), static_cast<std::int64_t>(i + 1));
        ASSERT_EQ(s.rank(rows[i]["username"].get<std::string>(), chapter), static_cast<std::int64_t>(i + 1));
        if (i > 0) {
          ASSERT_GE(rows[i - 1]["highscore"].get<int>(), rows[i]["highscore"].get<int>());
        }
      }
    }
  };
  checkAgreement(service, service);
  EXPECT_EQ(nlohmann::json::parse(service.scoreboardJson(0)).size(), 100U);
  EXPECT_EQ(service.scoreboardJson(2), "[]");

  // A restart rebuilds the same index from the database.
  ScoreService restarted(storage, codes);
  checkAgreement(restarted, service);
}

TEST_F(ScoreServiceTest, FiguresNeverGoBackwardsAndTheFirstToReachABestStaysAhead) {
  ASSERT_TRUE(service.registerPlayer("first").registered);
  ASSERT_TRUE(service.registerPlayer("second").registered);
  ASSERT_TRUE(service.updateData("first", 0, 50, 100, 3));
  ASSERT_TRUE(service.updateData("second", 0, 50, 500, 9));
  EXPECT_EQ(service.rank("first", 0), 1);
  EXPECT_EQ(service.rank("second", 0), 2);

  // Lower figures (a replayed or stale upload) change nothing, and re-sending the same best
  // does not move the time it was reached.
  ASSERT_TRUE(service.updateData("first", 0, 10, 20, 1));
  ASSERT_TRUE(service.updateData("second", 0, 50, 500, 9));
  const auto stats = storage.chapterStats(0, 1);
  ASSERT_TRUE(stats);
  const auto expected = std::tuple<std::int64_t, std::int64_t, std::int64_t>(50, 100, 3);
  EXPECT_EQ(*stats, expected);
  EXPECT_EQ(service.rank("second", 0), 2);

  ASSERT_TRUE(service.updateData("second", 0, 51, 600, 10));
  EXPECT_EQ(service.rank("second", 0), 1);
  EXPECT_EQ(service.rank("FIRST", 0), 2);  // names match case-insensitively
  EXPECT_FALSE(service.updateData("nobody", 0, 1, 1, 1));
  EXPECT_EQ(service.rank("first", 1), std::nullopt);
}

TEST_F(ScoreServiceTest, ConcurrentWritersAndReadersLeaveIndexAndDatabaseInAgreement) {
  std::vector<std::string> names;
  for (int i = 0; i < 40; ++i) {
    names.push_back("racer" + std::to_string(i));
    ASSERT_TRUE(service.registerPlayer(names.back()).registered);
  }
  std::vector<std::thread> threads;
  for (unsigned t = 0; t < 4; ++t) {
    threads.emplace_back([&, t] {
      std::mt19937 random(t);
      for (int i = 0; i < 300; ++i) {
        const auto best = static_cast<std::int64_t>(random() % 10);
        service.updateData(names[random() % names.size()], 0, best, best + 5, 1);
        service.rank(names[random() % names.size()], 0);
        service.scoreboardJson(0);
      }
    });
  }
  for (std::thread& thread : threads) {
    thread.join();
  }
  for (const std::string& name : names) {
    ASSERT_EQ(service.rank(name, 0), service.rankBySql(name, 0)) << name;
  }
}

TEST_F(ScoreServiceTest, NamesAreUniqueIgnoringCaseAndCodesCountRedemptions) {
  const auto registration = service.registerPlayer("Alice");
  ASSERT_TRUE(registration.registered);
  EXPECT_FALSE(service.registerPlayer("alice").registered);
  EXPECT_FALSE(service.registerPlayer("ALICE").registered);
  EXPECT_EQ(service.redemptions("alice"), 0);
  EXPECT_TRUE(service.usePromoCode(registration.promoCode));
  EXPECT_TRUE(service.usePromoCode(registration.promoCode));
  EXPECT_EQ(service.redemptions("Alice"), 2);
  EXPECT_FALSE(service.usePromoCode("ZZZZZZ"));
  EXPECT_EQ(service.redemptions("bob"), std::nullopt);

  ScoreService restarted(storage, codes);
  EXPECT_EQ(restarted.redemptions("alice"), 2);
  EXPECT_FALSE(restarted.registerPlayer("aLiCe").registered);
}

}  // namespace
}  // namespace zr
