// Players who registered names that look alike before spaces were folded keep them.
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "EmbeddedStore.h"
#include "LookalikeGroups.h"
#include "RedisProcess.h"
#include "RedisStore.h"
#include "Storage.h"
#include "StoreFixture.h"
#include "TempDir.h"
#include "Validation.h"

namespace zr {
namespace {

// Turns a callback-style store call into a blocking one: the callback fills a promise and the
// caller sleeps on its future. There is no timeout, so a store that never answers hangs the test.
template <typename T, typename Call>
StoreResult<T> wait(Call call) {
  std::promise<StoreResult<T>> answered;
  call([&answered](StoreResult<T> result) { answered.set_value(std::move(result)); });
  return answered.get_future().get();
}

TEST(LookalikeNamesTest, EarlierLookalikesStayWarnedAndFoundByTheirExactName) {
  test::TempDir dir;
  const std::string path = dir.file("old.db");
  {
    // Storage takes the names as they are, so three spellings of bob can sit in one file. The
    // block closes this connection before the store opens the same path.
    Storage old(path);
    ASSERT_TRUE(old.insertPlayer("bob", "AAAAAA", 1));
    ASSERT_TRUE(old.insertPlayer("bob ", "BBBBBB", 1));
    ASSERT_TRUE(old.insertPlayer(" Bob", "CCCCCC", 1));
    ASSERT_TRUE(old.insertPlayer("carol", "DDDDDD", 1));
  }
  // Only the constructor runs between the two capture calls, so the warning has to be written
  // before it returns.
  testing::internal::CaptureStderr();
  EmbeddedStore store(EmbeddedStore::Settings{.path = path});
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_NE(log.find("warning: 3 players have names that differ only in spaces or case"), std::string::npos) << log;
  EXPECT_NE(log.find("\"bob \""), std::string::npos);
  EXPECT_NE(log.find("\" Bob\""), std::string::npos);
  EXPECT_EQ(log.find("carol"), std::string::npos);

  // The code BBBBBB belongs to "bob ". The lookup ignores case but not spaces, so "BOB " reads a
  // count of 1 while "bob" still reads 0.
  ASSERT_TRUE(wait<bool>([&](auto done) {
                store.redeem("BBBBBB", RedemptionUse{"10.0.0.1", 1, 50}, std::move(done));
              }).value());
  const auto second = wait<std::optional<std::int64_t>>([&](auto done) { store.redemptions("BOB ", std::move(done)); });
  ASSERT_TRUE(second.ok());
  EXPECT_EQ(second.value(), 1) << "\"bob \" is found by its own name";
  const auto first = wait<std::optional<std::int64_t>>([&](auto done) { store.redemptions("bob", std::move(done)); });
  EXPECT_EQ(first.value(), 0);
  // With two trailing spaces this equals none of the stored names even when case is ignored. It is
  // refused because the look-alike key it folds to is already held.
  const auto claim =
      wait<ScoreStore::Claim>([&](auto done) { store.registerPlayer("BOB  ", "EEEEEE", std::move(done)); });
  ASSERT_TRUE(claim.ok());
  EXPECT_EQ(claim.value(), ScoreStore::Claim::nameTaken);
}

// Eight adds carry six distinct ids, so names() is 6. The amy group holds ids 2, 7 and 8 and the
// zed group 4 and 9, which makes the five players in the warning; solo is filed twice under one id
// and stays a group of one, so it is left out.
TEST(LookalikeNamesTest, GroupsKeepTheEarliestIdCountARepeatedPlayerOnceAndListInKeyThenIdOrder) {
  LookalikeGroups groups;
  // A key walk may hand out a player twice and in any order.
  const std::vector<std::pair<std::int64_t, std::string>> filed{{9, "Zed "}, {7, "amy"},   {4, "zed"},  {9, "Zed "},
                                                                {8, " Amy"}, {2, "AMY  "}, {5, "solo"}, {5, "solo"}};
  for (const auto& [id, name] : filed) groups.add(id, name);
  EXPECT_EQ(groups.names(), 6U);
  std::map<std::string, std::int64_t> first;
  groups.forEachKey([&first](const std::string& key, std::int64_t id) { first[key] = id; });
  EXPECT_EQ(first, (std::map<std::string, std::int64_t>{{"amy", 2}, {"solo", 5}, {"zed", 4}}));
  EXPECT_EQ(groups.warning(),
            "warning: 5 players have names that differ only in spaces or case; they keep them and are found by"
            " their exact name: \"AMY  \" \"amy\" \" Amy\" \"zed\" \"Zed \"");
  // With nothing filed the warning is an empty string, not a line that counts zero players.
  EXPECT_EQ(LookalikeGroups{}.warning(), "");
}

// Writes a player the way the Redis store did before names held look-alike claims.
void writeEarlierPlayer(const test::RedisProcess& redis, int id, const std::string& code, const std::string& name) {
  const std::string folded = usernameKey(name);
  // The value is id, code and name parted by spaces, such as "2 BBBBBB bob ". The name comes last,
  // so spaces inside or after it do not blur the other two parts.
  redis.command({"SET", "zr:name:{" + folded + "}", std::to_string(id) + " " + code + " " + name});
  redis.command({"SET", "zr:code:{" + code + "}", folded});
  // This overwrites the stored number, so players have to be written in rising id order for it to
  // end at the highest.
  redis.command({"SET", "zr:player-ids", std::to_string(id)});
}

// Returns the claim itself rather than a StoreResult. A test that has to see a failed call uses
// test::await instead, as the refusal test below does.
ScoreStore::Claim registerName(ScoreStore& store, const std::string& name, const std::string& code) {
  return test::awaitValue<ScoreStore::Claim>([&](auto done) { store.registerPlayer(name, code, std::move(done)); });
}

TEST(LookalikeNamesTest, RedisClaimsEarlierNamesAtStartListsTheCollisionsAndStillFindsEachByItsExactName) {
  test::RedisProcess& redis = test::sharedRedis();
  // The Redis process is shared between tests, so keys left by an earlier one would add names to
  // the walk and change the warning.
  redis.command({"FLUSHALL"});
  writeEarlierPlayer(redis, 1, "AAAAAA", "bob");
  writeEarlierPlayer(redis, 2, "BBBBBB", "bob ");
  writeEarlierPlayer(redis, 3, "CCCCCC", " Bob");
  writeEarlierPlayer(redis, 4, "DDDDDD", "carol ");
  writeEarlierPlayer(redis, 5, "EEEEEE", "dave  ");
  // Registered later beside "dave  ", by a server that already claimed look-alike keys.
  writeEarlierPlayer(redis, 6, "FFFFFF", "Dave");
  // Gives the claim to id 6 although id 5 has the same folded name and is earlier, so the walk
  // meets a claim it must not replace.
  redis.command({"SET", "zr:alike:{dave}", "6"});
  const std::vector<std::string> earlier{"bob", "bob ", " Bob", "carol ", "dave  ", "Dave"};

  // The second start walks names that already have their claims, and has to give the same warning
  // and leave the same holders.
  for (int start = 1; start <= 2; ++start) {
    SCOPED_TRACE("start " + std::to_string(start));
    // Registrations wait for the walk only on a database no walk has finished on.
    if (start == 2) {
      EXPECT_EQ(redis.command({"DEL", "zr:names-claimed"}), "1") << "the first walk marked the names claimed";
    }
    testing::internal::CaptureStderr();
    RedisStore store(*RedisAddress::parse(redis.url()), 2);
    // Registrations wait for the walk, so the warning is out once this is answered.
    const auto bobby = registerName(store, start == 1 ? "bobby" : "bobby two", start == 1 ? "GGGGGG" : "HHHHHH");
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(bobby, ScoreStore::Claim::registered);
    EXPECT_NE(log.find("warning: 5 players have names that differ only in spaces or case; they keep them and are"
                       " found by their exact name: \"bob\" \"bob \" \" Bob\" \"dave  \" \"Dave\"\n"),
              std::string::npos)
        << log;
    EXPECT_EQ(log.find("carol"), std::string::npos) << "a name alone under its key is not listed";

    // "Carol" and " carol" are refused although "carol " is alone under its key: a name without a
    // collision still gets a claim, it is just not listed.
    for (const char* lookalike : {"BOB  ", "Carol", " carol", "DAVE"}) {
      EXPECT_EQ(registerName(store, lookalike, "JJJJJ" + std::to_string(start)), ScoreStore::Claim::nameTaken)
          << lookalike;
    }
    for (const std::string& name : earlier) {
      const auto count =
          test::awaitValue<std::optional<std::int64_t>>([&](auto done) { store.redemptions(name, std::move(done)); });
      EXPECT_TRUE(count.has_value()) << '"' << name << "\" is found by its exact name";
    }
  }
  EXPECT_EQ(redis.command({"GET", "zr:alike:{bob}"}), "1") << "the earliest registered holds a missing claim";
  EXPECT_EQ(redis.command({"GET", "zr:alike:{carol}"}), "4");
  EXPECT_EQ(redis.command({"GET", "zr:alike:{dave}"}), "6") << "a claim already held is kept";
}

TEST(LookalikeNamesTest, RedisClaimsEveryEarlierNameAcrossManyScanSteps) {
  test::RedisProcess& redis = test::sharedRedis();
  redis.command({"FLUSHALL"});
  // More names than one SCAN step returns, written in one script rather than 2,500 connections.
  redis.command({"EVAL",
                 "for i = 1, 2500 do redis.call('SET', 'zr:name:{p' .. i .. '}', i .. ' C' .. i .. ' P' .. i) end "
                 "redis.call('SET', 'zr:player-ids', 2500)",
                 "0"});
  RedisStore store(*RedisAddress::parse(redis.url()), 2);
  // Folds to p2500, the key of the last player the script wrote, so the refusal depends on the
  // walk having reached that name.
  EXPECT_EQ(registerName(store, "p2500 ", "KKKKKK"), ScoreStore::Claim::nameTaken);
  // One claim for each of the 2,500 names, and none added by the refused registration.
  EXPECT_EQ(redis.command({"EVAL", "return #redis.call('KEYS', 'zr:alike:*')", "0"}), "2500");
  EXPECT_EQ(redis.command({"GET", "zr:alike:{p1}"}), "1");
}

TEST(LookalikeNamesTest, RedisRefusesRegistrationsUntilTheEarlierNamesAreClaimed) {
  // A process of its own, because the test kills and restarts it. The name written before the kill
  // has to survive the restart for the final nameTaken to hold.
  test::RedisProcess redis(false);
  writeEarlierPlayer(redis, 1, "AAAAAA", "carol ");
  redis.kill9();
  RedisStore store(*RedisAddress::parse(redis.url()), 1);
  const auto whileAway =
      test::await<ScoreStore::Claim>([&](auto done) { store.registerPlayer("Carol", "BBBBBB", std::move(done)); });
  EXPECT_FALSE(whileAway.ok()) << "a walk that could not run lets no registration through";

  redis.restart();
  // The walk is tried again by itself; a registration that waited for a failed try fails with it.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // Starts as a failure so that the loop runs at least once. The first answer that is not a
  // failure ends it, and that answer must already be nameTaken: a registration let in ahead of the
  // walk would show up as registered.
  StoreResult<ScoreStore::Claim> claim = StoreResult<ScoreStore::Claim>::failure("not tried");
  while (!claim.ok() && std::chrono::steady_clock::now() < deadline) {
    claim =
        test::await<ScoreStore::Claim>([&](auto done) { store.registerPlayer("Carol", "BBBBBB", std::move(done)); });
  }
  ASSERT_TRUE(claim.ok()) << claim.error();
  EXPECT_EQ(claim.value(), ScoreStore::Claim::nameTaken);
}

}  // namespace
}  // namespace zr
