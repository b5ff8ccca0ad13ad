/*
 * Runs three real server processes on one shared Redis and checks that they act as one service,
 * even after one of the processes is killed. The fixture starts Redis first and then the servers
 * with its URL. The tests pick an instance for each request, so that what is written through one
 * is read through another.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "HttpTestClient.h"
#include "RedisProcess.h"
#include "ServerProcess.h"

namespace zr::test {
namespace {

const std::string serverBinary = ZR_SERVER_BINARY;

// One figure serves as both best and total, because an upload whose best is above its total is
// refused.
std::string uploadTarget(const std::string& name, int best, int chapter = 0) {
  const std::string figure = std::to_string(best);
  return "/v2/updateData?username=" + name + "&newScore=" + figure + "&newTotalScore=" + figure +
         "&newRespawns=1&chapterId=" + std::to_string(chapter);
}

// The highscore a scoreboard shows for `name`, -1 when the name is not on it.
int highscoreOn(const std::string& board, const std::string& name) {
  // The closing quote is part of the pattern, so w1 does not match w10. std::stoi stops at the
  // first character that is not a digit, so the rest of the board can follow.
  const std::string field = "\"username\":\"" + name + "\",\"highscore\":";
  const auto at = board.find(field);
  return at == std::string::npos ? -1 : std::stoi(board.substr(at + field.size()));
}

// Three server processes on one redis-server that syncs its log on every write.
class ClusterProcessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int i = 0; i < 3; ++i) {
      servers.push_back(std::make_unique<ServerProcess>(
          serverBinary,
          std::vector<std::string>{"--store", redis.url(), "--rate-limit", "0", "--strict-rate-limit", "0"}));
    }
  }
  int port(std::size_t instance) const { return servers[instance]->port(); }

  // Declared before the servers, so that it is up before they start and is destroyed after them.
  RedisProcess redis{true};
  std::vector<std::unique_ptr<ServerProcess>> servers;
};

TEST_F(ClusterProcessTest, ConcurrentRegistrationsOfOneNameThroughDifferentInstancesGiveExactlyOne) {
  for (int round = 0; round < 10; ++round) {
    // A status other than 200 or 422 adds to neither counter, so 1 and 2 together show that all
    // three requests got one of the expected answers.
    std::atomic<int> registered{0};
    std::atomic<int> taken{0};
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < servers.size(); ++i) {
      // i is copied because the loop changes it while the threads run.
      threads.emplace_back([&, i] {
        // Different spellings of one name meet the same case-insensitive claim.
        const std::string name = (i == 0 ? "Same" : i == 1 ? "same" : "SAME") + std::to_string(round);
        const int status = httpGet(port(i), "/register?username=" + name).status;
        (status == 200 ? registered : taken) += status == 200 || status == 422 ? 1 : 0;
      });
    }
    for (std::thread& thread : threads) {
      thread.join();
    }
    EXPECT_EQ(registered.load(), 1) << "round " << round;
    EXPECT_EQ(taken.load(), 2) << "round " << round;
  }
}

TEST_F(ClusterProcessTest, UploadsThroughOneInstanceAndRanksThroughAnotherAgree) {
  for (int p = 0; p < 12; ++p) {
    ASSERT_EQ(httpGet(port(static_cast<std::size_t>(p % 3)), "/register?username=p" + std::to_string(p)).status, 200);
  }
  // Everyone uploads through instance 0; p3 then reaches p11's best later, so stays behind it.
  for (int p = 0; p < 12; ++p) {
    // p0 uploads 0 and p11 uploads 110, so p11 leads and p0 is last of 12.
    ASSERT_EQ(httpGet(port(0), uploadTarget("p" + std::to_string(p), p * 10)).status, 200);
  }
  ASSERT_EQ(httpGet(port(1), uploadTarget("p3", 110)).status, 200);
  const std::string board = httpGet(port(2), "/v2/getScoreboard/0").body;
  EXPECT_EQ(highscoreOn(board, "p3"), 110);
  for (std::size_t i = 0; i < servers.size(); ++i) {
    EXPECT_EQ(httpGet(port(i), "/v2/getScoreboard/0").body, board) << "instance " << i;
    EXPECT_EQ(httpGet(port(i), "/getPlayerRank?username=p11&chapterId=0").body, "1");
    EXPECT_EQ(httpGet(port(i), "/getPlayerRank?username=P3&chapterId=0").body, "2");
    EXPECT_EQ(httpGet(port(i), "/getPlayerRank?username=p0&chapterId=0").body, "12");
    EXPECT_EQ(httpGet(port(i), "/getPlayerRank?username=p0&chapterId=1").status, 404);
  }
  const std::string code = httpGet(port(0), "/register?username=owner").body;
  ASSERT_EQ(httpGet(port(1), "/usePromocode?promocode=" + code).status, 200);
  EXPECT_EQ(httpGet(port(2), "/checkReward?username=OWNER").body, "1");
}

TEST_F(ClusterProcessTest, KillNineOfOneInstanceLeavesTheOthersAnswering) {
  ASSERT_EQ(httpGet(port(0), "/register?username=survivor").status, 200);
  ASSERT_EQ(httpGet(port(0), uploadTarget("survivor", 42)).status, 200);
  // An end by signal is expected as 128 plus the signal number, here 137.
  EXPECT_EQ(servers[0]->kill9(), 128 + SIGKILL);
  for (std::size_t i = 1; i < servers.size(); ++i) {
    EXPECT_EQ(httpGet(port(i), "/getPlayerRank?username=survivor&chapterId=0").body, "1");
    // Instance 1 uploads 44 and instance 2 uploads 45, so instance 1 must show 45 afterwards,
    // which it did not write itself.
    EXPECT_EQ(httpGet(port(i), uploadTarget("survivor", 43 + static_cast<int>(i))).status, 200);
  }
  EXPECT_EQ(highscoreOn(httpGet(port(1), "/v2/getScoreboard/0").body, "survivor"), 45);
}

TEST_F(ClusterProcessTest, KillNineOfRedisKeepsEveryAnsweredUploadAndTheServersReconnectByThemselves) {
  constexpr int writers = 6;
  for (int w = 0; w < writers; ++w) {
    ASSERT_EQ(httpGet(port(0), "/register?username=w" + std::to_string(w)).status, 200);
  }
  // Each writer has its own slot, so no two threads write the same one. The vector gets its full
  // size here because atomics cannot be moved.
  std::vector<std::atomic<int>> acknowledged(writers);
  std::vector<std::thread> threads;
  for (int w = 0; w < writers; ++w) {
    threads.emplace_back([&, w] {
      // Each writer raises its own best through its own instance until an upload is refused.
      for (int best = 1;; ++best) {
        if (httpGet(port(static_cast<std::size_t>(w) % servers.size()), uploadTarget("w" + std::to_string(w), best))
                .status != 200) {
          return;
        }
        // Stored only after the 200 arrived, so the slot never runs ahead of what a server has
        // confirmed.
        acknowledged[static_cast<std::size_t>(w)] = best;
      }
    });
  }
  // The kill has to hit a running load with something to lose, so it waits until every writer has
  // ten confirmed uploads.
  while (std::any_of(acknowledged.begin(), acknowledged.end(), [](const auto& a) { return a.load() < 10; })) {
    std::this_thread::yield();
  }
  redis.kill9();
  for (std::thread& thread : threads) {
    thread.join();
  }

  // Without Redis every request that needs it is refused with 503 and a hint to retry; none crashes.
  for (std::size_t i = 0; i < servers.size(); ++i) {
    const HttpResult refused = httpGet(port(i), "/getPlayerRank?username=w0&chapterId=0");
    EXPECT_EQ(refused.status, 503);
    EXPECT_EQ(refused.header("Retry-After"), "1");
    EXPECT_EQ(httpGet(port(i), "/register?username=late").status, 503);
  }

  redis.restart();
  for (std::size_t i = 0; i < servers.size(); ++i) {
    // The servers reconnect on their own; allow a few reconnection pauses.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    int status = 0;
    // The status is tested before the deadline, so a 200 ends the wait even when it comes late.
    while ((status = httpGet(port(i), "/v2/getScoreboard/0").status) != 200 &&
           std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ASSERT_EQ(status, 200) << "instance " << i;
  }
  const std::string board = httpGet(port(1), "/v2/getScoreboard/0").body;
  for (int w = 0; w < writers; ++w) {
    // At least, not equal: an upload may have been logged while its answer was lost in the kill. A
    // writer with 57 confirmed may stand at 58, but not at 56.
    EXPECT_GE(highscoreOn(board, "w" + std::to_string(w)), acknowledged[static_cast<std::size_t>(w)].load())
        << "writer " << w;
  }
}

}  // namespace
}  // namespace zr::test
