/*
 * Checks ranking at three levels. RankIndex is compared with a plainly sorted list, then every
 * store kind runs the same contract through ScoreService against a model that works out the
 * expected order, and the last tests cover what belongs to one store: password and key expiry for
 * Redis, restarts and on-disk figures for the embedded one. One order runs through it all: higher
 * best first, then the earlier time it was reached, then the earlier player. Stores answer through
 * callbacks, which the test helpers turn into blocking waits.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <future>
#include <map>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "EmbeddedStore.h"
#include "PromoCodeGenerator.h"
#include "RankIndex.h"
#include "ScoreService.h"
#include "Storage.h"
#include "StoreFixture.h"
#include "TempDir.h"

namespace zr {
namespace {

TEST(RankIndexTest, MatchesASortedListUnderRandomMovesWithTies) {
  // A fixed seed makes a failure repeat with the same moves.
  std::mt19937 random(7);
  RankIndex index;
  std::map<std::int64_t, RankKey> truth;
  for (int step = 0; step < 4000; ++step) {
    // Few distinct scores and times make ties on best and on bestAt common.
    const auto draw = [&](unsigned range) { return static_cast<std::int64_t>(random() % range); };
    // The fields are best, bestAt and playerId. With 300 ids over 4,000 steps, at least 3,700
    // upserts move a player who is already present, and the move may be downwards, as the index
    // itself does not insist on rising figures.
    const RankKey key{draw(8), draw(4), draw(300)};
    index.upsert(key);
    truth[key.playerId] = key;
    // The full comparison sorts everything and asks for every rank, so it runs on each 500th step
    // only: steps 499, 999 and so on up to 3999.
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
  // Ids are drawn from 0 to 299, so this one was never inserted.
  EXPECT_EQ(index.rank(100000), std::nullopt);
}

// assign replaces the whole content, so player 9 from the earlier upsert is gone. Players 1 and 2
// tie on 10, and 2 leads because it got there at time 2 rather than 3, although its id is higher.
TEST(RankIndexTest, AssignRebuildsFromScratchInAnyOrder) {
  RankIndex index;
  index.upsert({5, 1, 9});
  index.assign({{10, 3, 1}, {10, 2, 2}, {7, 1, 3}});
  EXPECT_EQ(index.size(), 3U);
  EXPECT_EQ(index.rank(2), 1U);  // same best, reached earlier
  EXPECT_EQ(index.rank(1), 2U);
  EXPECT_EQ(index.rank(3), 3U);
  EXPECT_EQ(index.rank(9), std::nullopt);
}

TEST(RankIndexTest, LargeBuildsSplitAndEmptyBlocksAndStillCountRight) {
  // Thousands of keys make many blocks; moving everyone to the top empties blocks and splits others.
  std::vector<RankKey> keys;
  // The best falls as the id rises, from 4999 for id 1 to 0 for id 5000, so at first each id
  // equals its rank.
  for (std::int64_t id = 1; id <= 5000; ++id) {
    keys.push_back({5000 - id, 0, id});
  }
  RankIndex index;
  index.assign(keys);
  ASSERT_EQ(index.rank(1), 1U);
  ASSERT_EQ(index.rank(5000), 5000U);
  // Takes the player in last place each time and moves it behind those already at 100000. Id 5000
  // moves at time 1 and id 1 at time 5000, so the order ends up reversed: id 5000 has rank 1 and
  // id 1 has rank 5000.
  for (std::int64_t id = 5000; id >= 1; --id) {
    index.upsert({100000, 5001 - id, id});  // same best; the earlier move stays ahead
  }
  for (std::int64_t id = 1; id <= 5000; ++id) {
    ASSERT_EQ(index.rank(id), static_cast<std::size_t>(5001 - id));
  }
  EXPECT_EQ(index.top(3), (std::vector<RankKey>{{100000, 1, 5000}, {100000, 2, 4999}, {100000, 3, 4998}}));
  EXPECT_EQ(index.size(), 5000U);
}

// The contract every store keeps, run against each of them.
class StoreContractTest : public ::testing::TestWithParam<test::StoreKind> {
 protected:
  bool registerName(const std::string& name) {
    return test::awaitValue<ScoreService::Registration>(
               [&](auto done) { service.registerPlayer(name, std::move(done)); })
        .registered;
  }
  // Gives false when the name is not registered. The figures go in as best, total and respawns,
  // and tests that do not look at respawns leave it at 1.
  bool upload(const std::string& name, std::int64_t chapter, std::int64_t best, std::int64_t total,
              std::int64_t respawns = 1) {
    return test::awaitValue<bool>([&](auto done) {
      service.updateData(name, ChapterUpload{chapter, best, total, respawns}, std::move(done));
    });
  }
  // Empty when the name is unknown or when the player has no figures in that chapter.
  std::optional<std::int64_t> rankOf(const std::string& name, std::int64_t chapter) {
    return test::awaitValue<std::optional<std::int64_t>>(
        [&](auto done) { service.rank(name, chapter, std::move(done)); });
  }
  // Returns the raw JSON text, so comparisons also cover the order of the fields and rows.
  std::string board(std::int64_t chapter) {
    return test::awaitValue<std::string>([&](auto done) { service.scoreboardJson(chapter, std::move(done)); });
  }

  // The order of these members matters: service is built from the other two, and members are
  // initialised in the order they are declared. They are destroyed in reverse, so the service goes
  // before the store.
  std::unique_ptr<ScoreStore> store = test::makeStore(GetParam());
  PromoCodeGenerator codes;
  ScoreService service{*store, codes};
};

TEST_P(StoreContractTest, RanksAndBoardsFollowTheOneOrderOnRandomWorkloads) {
  // A model of the contract: best descending, then who reached that best first, then who registered first.
  struct Model {
    // Below any real score, so a first upload of 0 still counts as a new best and sets reachedAt.
    std::int64_t best = -1;
    std::int64_t reachedAt = 0;
    std::int64_t order = 0;
  };
  std::mt19937 random(11);
  std::vector<std::string> names;
  for (int i = 0; i < 60; ++i) {
    names.push_back("player " + std::to_string(i));
    ASSERT_TRUE(registerName(names.back()));
  }
  std::map<std::int64_t, std::map<std::size_t, Model>> chapters;
  // Each upload is awaited before the next, so step numbers give the order in which bests were
  // reached, and no two players in a chapter share a reachedAt.
  for (std::int64_t step = 0; step < 1200; ++step) {
    const std::size_t who = random() % names.size();
    const std::int64_t chapter = random() % 2;
    const auto best = static_cast<std::int64_t>(random() % 15);
    ASSERT_TRUE(upload(names[who], chapter, best, best + static_cast<std::int64_t>(random() % 50)));
    // The entry is made on a player's first upload to the chapter, so players who never uploaded
    // there are not expected on its board.
    Model& model = chapters[chapter][who];
    model.order = static_cast<std::int64_t>(who);
    // Strictly greater: repeating a best keeps the time it was first reached.
    if (best > model.best) {
      model.best = best;
      model.reachedAt = step;
    }
  }
  for (auto& entry : chapters) {
    // Named references rather than a structured binding: clang 14 cannot capture one in a lambda.
    const auto& chapter = entry.first;
    auto& models = entry.second;
    std::vector<std::size_t> order;
    for (const auto& [who, model] : models) {
      order.push_back(who);
    }
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
      const Model& x = models[a];
      const Model& y = models[b];
      // The negated best lets one ascending comparison sort it downwards: 14 comes before 9
      // because -14 is less than -9.
      return std::tuple(-x.best, x.reachedAt, x.order) < std::tuple(-y.best, y.reachedAt, y.order);
    });
    // ordered_json keeps the fields in the order they are added. The plain json type sorts keys,
    // which would put highscore first and break the text comparison below.
    nlohmann::ordered_json expected = nlohmann::ordered_json::array();
    for (std::size_t i = 0; i < order.size(); ++i) {
      ASSERT_EQ(rankOf(names[order[i]], chapter), static_cast<std::int64_t>(i + 1)) << names[order[i]];
      expected.push_back({{"rank", i + 1}, {"username", names[order[i]]}, {"highscore", models[order[i]].best}});
    }
    EXPECT_EQ(board(chapter), expected.dump());
  }
  // Uploads went to chapters 0 and 1 only, so chapter 2 has an empty board and gives no rank.
  EXPECT_EQ(board(2), "[]");
  EXPECT_EQ(rankOf(names[0], 2), std::nullopt);
}

TEST_P(StoreContractTest, FiguresNeverGoBackwardsAndTheFirstToReachABestStaysAhead) {
  ASSERT_TRUE(registerName("first"));
  ASSERT_TRUE(registerName("second"));
  ASSERT_TRUE(upload("first", 0, 50, 100, 3));
  ASSERT_TRUE(upload("second", 0, 50, 500, 9));
  EXPECT_EQ(rankOf("first", 0), 1);
  EXPECT_EQ(rankOf("second", 0), 2);

  // Lower figures (a replayed or stale upload) change nothing, and re-sending the same best
  // does not move the time it was reached.
  ASSERT_TRUE(upload("first", 0, 10, 20, 1));
  // Had this repeat refreshed the time, the order would still look right here, but the lower
  // upload for "first" just before it must not cost that player the lead either.
  ASSERT_TRUE(upload("second", 0, 50, 500, 9));
  EXPECT_EQ(rankOf("second", 0), 2);
  EXPECT_EQ(board(0),
            R"([{"rank":1,"username":"first","highscore":50},{"rank":2,"username":"second","highscore":50}])");

  // One point more than the shared 50 is enough to pass "first", however late it comes.
  ASSERT_TRUE(upload("second", 0, 51, 600, 10));
  EXPECT_EQ(rankOf("second", 0), 1);
  EXPECT_EQ(rankOf("FIRST", 0), 2);  // names match case-insensitively
  // An unknown name is an ordinary false answer, not a failed call.
  EXPECT_FALSE(upload("nobody", 0, 1, 1, 1));
  EXPECT_EQ(rankOf("first", 1), std::nullopt);
  EXPECT_EQ(rankOf("nobody", 0), std::nullopt);
}

TEST_P(StoreContractTest, NamesAreUniqueIgnoringCaseAndCodesCountRedemptions) {
  const auto registration = test::awaitValue<ScoreService::Registration>(
      [&](auto done) { service.registerPlayer("Alice", std::move(done)); });
  ASSERT_TRUE(registration.registered);
  EXPECT_FALSE(registerName("alice"));
  EXPECT_FALSE(registerName("ALICE"));
  const auto redemptions = [&](const std::string& name) {
    return test::awaitValue<std::optional<std::int64_t>>(
        [&](auto done) { service.redemptions(name, std::move(done)); });
  };
  const auto redeem = [&](const std::string& code, const std::string& client) {
    return test::awaitValue<bool>([&](auto done) { service.usePromoCode(code, client, std::move(done)); });
  };
  // A known player without redemptions reads 0, while the unregistered "bob" below reads empty.
  EXPECT_EQ(redemptions("alice"), 0);
  // The two clients differ on purpose: a second use by one client on the same day would not raise
  // the count, as the embedded store's restart test shows.
  EXPECT_TRUE(redeem(registration.promoCode, "10.0.0.1"));
  EXPECT_TRUE(redeem(registration.promoCode, "10.0.0.2"));
  EXPECT_EQ(redemptions("Alice"), 2);
  EXPECT_FALSE(redeem("ZZZZZZ", "10.0.0.3"));
  EXPECT_EQ(redemptions("bob"), std::nullopt);
  // The board shows the name as first typed.
  ASSERT_TRUE(upload("ALICE", 4, 7, 7));
  EXPECT_EQ(board(4), R"([{"rank":1,"username":"Alice","highscore":7}])");
}

TEST_P(StoreContractTest, ConcurrentRegistrationsOfOneNameGiveExactlyOneAndUploadsNeverLoseTheLargerFigure) {
  std::atomic<int> registered{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t) {
    // Half the threads use each spelling. Both fold to one name, so a check and an insert that are
    // not one atomic step could let two of them win.
    threads.emplace_back([&, t] { registered += registerName(t % 2 ? "Twin" : "tWIN") ? 1 : 0; });
  }
  for (std::thread& thread : threads) {
    thread.join();
  }
  EXPECT_EQ(registered.load(), 1);

  threads.clear();
  for (int t = 0; t < 8; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < 25; ++i) {
        // Thread t sends t * 25 up to t * 25 + 24, so no figure is sent twice and the largest is 7
        // * 25 + 24 = 199. It can arrive before smaller ones from other threads, which must not
        // overwrite it.
        const std::int64_t best = t * 25 + i;
        upload("twin", 0, best, best);
      }
    });
  }
  for (std::thread& thread : threads) {
    thread.join();
  }
  const auto rows = nlohmann::json::parse(board(0));
  ASSERT_EQ(rows.size(), 1U);  // whichever spelling won
  EXPECT_EQ(rows[0]["highscore"], 199);
}

// Runs each contract test once per store kind in ZR_ALL_STORES, so a kind added there has to pass
// them all.
INSTANTIATE_TEST_SUITE_P(Stores, StoreContractTest, ZR_ALL_STORES);

TEST(RedisStoreTest, APasswordProtectedRedisAnswersOnlyWithThePassword) {
  test::RedisProcess redis(false, "s3cret-for-test");
  // Opens a new store per password, so no connection that has already logged in is reused. The
  // password is set on the parsed address, as the URL form does not carry one.
  const auto rankThrough = [&](const std::string& password) {
    RedisAddress address = *RedisAddress::parse(redis.url());
    address.password = password;
    RedisStore store(address, 1);
    return test::await<std::optional<std::int64_t>>([&](auto done) { store.rank("nobody", 0, std::move(done)); });
  };
  const auto refused = rankThrough("");
  EXPECT_FALSE(refused.ok());  // served as 503
  EXPECT_FALSE(rankThrough("wrong").ok());
  const auto answered = rankThrough("s3cret-for-test");
  // An empty rank inside a successful result shows that Redis was really asked: the player does
  // not exist, but the query went through.
  ASSERT_TRUE(answered.ok()) << answered.error();
  EXPECT_EQ(answered.value(), std::nullopt);
}

TEST(RedisStoreTest, ADaysRedemptionUsesExpireSoonAfterTheDay) {
  const auto store = test::makeStore(test::StoreKind::redis);
  PromoCodeGenerator codes;
  ScoreService service(*store, codes);
  const auto owner = test::awaitValue<ScoreService::Registration>(
      [&](auto done) { service.registerPlayer("Owner", std::move(done)); });
  ASSERT_TRUE(owner.registered);
  ASSERT_TRUE(test::awaitValue<bool>([&](auto done) {
    store->redeem(owner.promoCode, RedemptionUse{"10.0.0.1", 100, 50}, std::move(done));
  }));
  // The key holds the folded name and the day, so "Owner" on day 100 is {owner}:100. TTL answers
  // -1 for a key without expiry and -2 for a missing key, and both fail the first check below.
  const std::string ttl = test::sharedRedis().command({"TTL", "zr:uses:{owner}:100"});
  EXPECT_GT(std::stoll(ttl), 24 * 3600) << "kept for the whole day";
  EXPECT_LE(std::stoll(ttl), 25 * 3600) << "and not much longer";
}

// The embedded store's own promises: its in-memory index agrees with the database, survives a
// restart, and the merged figures are what the database holds.
class EmbeddedStoreTest : public ::testing::Test {
 protected:
  // Gives the same path on each call, so a second store made from it opens the first one's file,
  // which is how these tests restart.
  EmbeddedStore::Settings settings() const {
    return {.path = dir.file("game.db"), .batchWindow = std::chrono::microseconds(200)};
  }
  // Belongs to the fixture, so the directory outlives the stores created inside a test body.
  test::TempDir dir;
};

TEST_F(EmbeddedStoreTest, IndexAgreesWithSqlCountsBeforeAndAfterARestart) {
  std::vector<std::string> names;
  for (int i = 0; i < 200; ++i) {
    names.push_back("player " + std::to_string(i));
  }
  // Compares the index's rank with one counted by SQL for each player. Chapter 2 gets no uploads,
  // so it checks that both ways report no rank.
  const auto checkAgreement = [&](EmbeddedStore& store) {
    for (std::int64_t chapter = 0; chapter < 3; ++chapter) {
      for (const std::string& name : names) {
        const auto byIndex = test::awaitValue<std::optional<std::int64_t>>(
            [&](auto done) { store.rank(name, chapter, std::move(done)); });
        const auto bySql = test::awaitValue<std::optional<std::int64_t>>(
            [&](auto done) { store.rankBySql(name, chapter, std::move(done)); });
        ASSERT_EQ(byIndex, bySql) << name << " in " << chapter;
      }
    }
  };
  {
    EmbeddedStore store(settings());
    PromoCodeGenerator codes;
    ScoreService service(store, codes);
    for (const std::string& name : names) {
      ASSERT_TRUE(test::awaitValue<ScoreService::Registration>([&](auto done) {
                    service.registerPlayer(name, std::move(done));
                  }).registered);
    }
    // Uploads queue up without waiting for each other, so they commit in batches.
    std::mt19937 random(11);
    std::vector<std::future<bool>> answers;
    for (int step = 0; step < 3000; ++step) {
      // Shared between this loop and the callback, because the answer may come long after the
      // iteration that made the promise has ended.
      auto answered = std::make_shared<std::promise<bool>>();
      answers.push_back(answered->get_future());
      const auto best = static_cast<std::int64_t>(random() % 15);
      service.updateData(names[random() % names.size()],
                         ChapterUpload{static_cast<std::int64_t>(random() % 2), best,
                                       best + static_cast<std::int64_t>(random() % 50), 1},
                         [answered](StoreResult<bool> r) { answered->set_value(r.ok() && r.value()); });
    }
    // All answers have to be in before the comparison. An upload still under way could land
    // between the two reads of one player and make them differ.
    for (auto& answer : answers) {
      ASSERT_TRUE(answer.get());
    }
    checkAgreement(store);
    EXPECT_EQ(store.playerCount(), names.size());
  }
  // The first store was closed at the end of the block above, so whatever this one knows was read
  // back from the file.
  EmbeddedStore restarted(settings());
  EXPECT_EQ(restarted.playerCount(), names.size());
  checkAgreement(restarted);
}

TEST_F(EmbeddedStoreTest, StoredFiguresKeepTheLargerOfEachAndAreOnDiskWhenAnswered) {
  EmbeddedStore store(settings());
  PromoCodeGenerator codes;
  ScoreService service(store, codes);
  ASSERT_TRUE(test::awaitValue<ScoreService::Registration>([&](auto done) {
                service.registerPlayer("keeper", std::move(done));
              }).registered);
  const auto upload = [&](std::int64_t best, std::int64_t total, std::int64_t respawns) {
    return test::awaitValue<bool>([&](auto done) {
      service.updateData("keeper", ChapterUpload{0, best, total, respawns}, std::move(done));
    });
  };
  // Each upload holds the largest value of a different figure: best 50 in the first, total 400 in
  // the second and respawns 7 in the third. The expected row exists in no single upload, so it
  // shows that the figures are merged one by one.
  ASSERT_TRUE(upload(50, 100, 3));
  ASSERT_TRUE(upload(10, 400, 1));
  ASSERT_TRUE(upload(20, 20, 7));
  // A second connection sees the answered figures: they were committed before the answer.
  Storage check(dir.file("game.db"), Storage::Role::reader);
  // Chapter 0 and player id 1: "keeper" is the first player in a new database.
  const auto stats = check.chapterStats(0, 1);
  ASSERT_TRUE(stats);
  EXPECT_EQ(*stats, (std::tuple<std::int64_t, std::int64_t, std::int64_t>(50, 400, 7)));
}

TEST_F(EmbeddedStoreTest, RedemptionUsesOutliveARestartAndPastDaysAreForgotten) {
  const auto redeem = [](EmbeddedStore& store, const std::string& code, std::int64_t day) {
    return test::awaitValue<bool>([&](auto done) {
      store.redeem(code, RedemptionUse{"10.0.0.1", day, 50}, std::move(done));
    });
  };
  const auto redemptions = [](EmbeddedStore& store) {
    return test::awaitValue<std::optional<std::int64_t>>(
        [&](auto done) { store.redemptions("owner", std::move(done)); });
  };
  std::string code;
  {
    EmbeddedStore store(settings());
    PromoCodeGenerator codes;
    ScoreService service(store, codes);
    code = test::awaitValue<ScoreService::Registration>([&](auto done) {
             service.registerPlayer("owner", std::move(done));
           }).promoCode;
    ASSERT_TRUE(redeem(store, code, 100));
  }
  EmbeddedStore restarted(settings());
  // The same client and day as before the restart. The answer is still true, so true means the
  // code was accepted, not that the count rose.
  ASSERT_TRUE(redeem(restarted, code, 100));
  EXPECT_EQ(redemptions(restarted), 1) << "the use before the restart still counts for that day";
  ASSERT_TRUE(redeem(restarted, code, 101));
  ASSERT_TRUE(redeem(restarted, code, 102));
  // One use each for days 100, 101 and 102. Forgetting the rows of day 100 must not lower this
  // total.
  EXPECT_EQ(redemptions(restarted), 3);

  sqlite3* db = nullptr;
  // Reads the table through a separate read-only connection while the store is still open, since
  // the check is about stored rows and not about an answer.
  ASSERT_EQ(sqlite3_open_v2(dir.file("game.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  sqlite3_stmt* days = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT day FROM redemption_uses ORDER BY day", -1, &days, nullptr), SQLITE_OK);
  std::vector<std::int64_t> kept;
  while (sqlite3_step(days) == SQLITE_ROW) {
    kept.push_back(sqlite3_column_int64(days, 0));
  }
  // The statement has to be finalised first: sqlite3_close refuses to close a connection that
  // still has one.
  sqlite3_finalize(days);
  sqlite3_close(db);
  EXPECT_EQ(kept, (std::vector<std::int64_t>{101, 102})) << "today and the day before are kept";
}

}  // namespace
}  // namespace zr
