/*
 * Runs the real server binary as a child process and talks to it over loopback HTTP, covering exit
 * statuses, durability, rate limits and slow clients. Each test starts its own server with its own
 * database, in memory or in a temporary folder. The durability tests kill the server with SIGKILL,
 * start a second one on the same file and compare what it answers with what the first had
 * acknowledged. Tests that send many requests pass the options that switch the rate limits off, or
 * they would meet 429 replies.
 */
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/time.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "HttpTestClient.h"
#include "ServerProcess.h"
#include "TempDir.h"

namespace zr::test {
namespace {

const std::string serverBinary = ZR_SERVER_BINARY;

// Tests that send many requests from loopback switch the general limit off.
const std::vector<std::string> unlimited{"--rate-limit", "0", "--strict-rate-limit", "0"};

// Takes the base list by value, so the shared lists stay as they are, and puts the extra options
// after it.
std::vector<std::string> withArgs(std::vector<std::string> base, const std::vector<std::string>& more) {
  base.insert(base.end(), more.begin(), more.end());
  return base;
}

TEST(ServerProcessTest, OptionsHelpAndBadUsage) {
  EXPECT_EQ(runServerToExit(serverBinary, {"--help"}), 0);
  EXPECT_EQ(runServerToExit(serverBinary, {"--bogus"}), 2);
  // 65535 is the highest port, and the option on the next line lacks its value. Both are usage
  // errors with status 2, apart from the 0 of a help request.
  EXPECT_EQ(runServerToExit(serverBinary, {"--port", "99999"}), 2);
  EXPECT_EQ(runServerToExit(serverBinary, {"--ads-cadence"}), 2);
}

TEST(ServerProcessTest, AnswersOverHttpAndStopsCleanlyOnSigterm) {
  ServerProcess server(serverBinary, withArgs({"--db", ":memory:", "--ads-cadence", "4"}, unlimited));
  // The server is started with port 0, so the system picks the port and the test learns it from
  // the listening line. Both the URL and the port are cut from that line and must agree.
  EXPECT_EQ(server.url(), "http://127.0.0.1:" + std::to_string(server.port()));

  const HttpResult config = httpGet(server.port(), "/remoteConfig");
  EXPECT_EQ(config.status, 200);
  EXPECT_EQ(config.body, R"({"adsModoloCount":4})");
  EXPECT_EQ(config.header("Cache-Control"), "no-store");

  const HttpResult missing = httpGet(server.port(), "/nowhere");
  EXPECT_EQ(missing.status, 404);
  EXPECT_EQ(missing.header("Cache-Control"), "no-store");

  const HttpResult posted = sendRaw(server.port(),
                                    "POST /register?username=x HTTP/1.1\r\nHost: a\r\n"
                                    "Content-Length: 0\r\nConnection: close\r\n\r\n");
  EXPECT_EQ(posted.status, 405);

  // A 10 KB value still gets a reasoned 4xx, not a dropped connection.
  const HttpResult huge = httpGet(server.port(), "/register?username=" + std::string(10240, 'a'));
  EXPECT_EQ(huge.status, 400);
  EXPECT_FALSE(huge.body.empty());

  // A 0 means that the server handled SIGTERM and exited by itself. Death by the signal would give
  // 128 + 15 = 143.
  EXPECT_EQ(server.stop(), 0);
}

TEST(ServerProcessTest, AnsweredWritesSurviveKillNine) {
  TempDir dir;
  // The database has to be a file here, since one in memory would end with the first process. Both
  // servers get the same arguments and so open the same file.
  const auto args = withArgs({"--db", dir.file("game.db")}, unlimited);
  std::string code;
  {
    ServerProcess server(serverBinary, args);
    const HttpResult owner = httpGet(server.port(), "/register?username=Keeper");
    ASSERT_EQ(owner.status, 200);
    // The reply to a registration is the player's promocode, which is redeemed just before the
    // kill.
    code = owner.body;
    ASSERT_EQ(httpGet(server.port(), "/register?username=Runner").status, 200);
    // Scores rise from 10 to 200, so the restarted board must show the last answered upload, 200,
    // ahead of Keeper's 150.
    for (int run = 1; run <= 20; ++run) {
      const std::string score = std::to_string(run * 10);
      ASSERT_EQ(httpGet(server.port(), "/v2/updateData?username=Runner&newScore=" + score +
                                           "&newTotalScore=" + std::to_string(run * 100) +
                                           "&newRespawns=" + std::to_string(run) + "&chapterId=3")
                    .status,
                200);
    }
    ASSERT_EQ(httpGet(server.port(),
                      "/v2/updateData?username=Keeper&newScore=150&newTotalScore=150&"
                      "newRespawns=1&chapterId=3")
                  .status,
              200);
    ASSERT_EQ(httpGet(server.port(), "/usePromocode?promocode=" + code).status, 200);
    EXPECT_EQ(server.kill9(), 128 + SIGKILL);
  }
  ServerProcess restarted(serverBinary, args);
  // Names match without regard to case: the lower-case lookup finds Runner, and registering KEEPER
  // below is refused as taken.
  EXPECT_EQ(httpGet(restarted.port(), "/getPlayerRank?username=runner&chapterId=3").body, "1");
  EXPECT_EQ(httpGet(restarted.port(), "/getPlayerRank?username=Keeper&chapterId=3").body, "2");
  EXPECT_EQ(httpGet(restarted.port(), "/v2/getScoreboard/3").body,
            R"([{"rank":1,"username":"Runner","highscore":200},{"rank":2,"username":"Keeper","highscore":150}])");
  EXPECT_EQ(httpGet(restarted.port(), "/checkReward?username=Keeper").body, "1");
  EXPECT_EQ(httpGet(restarted.port(), "/register?username=KEEPER").status, 422);
  EXPECT_EQ(restarted.stop(), 0);
}

TEST(ServerProcessTest, KillNineDuringAStreamOfUploadsKeepsEveryAnsweredOne) {
  TempDir dir;
  const auto args = withArgs({"--db", dir.file("game.db"), "--threads", "2"}, unlimited);
  constexpr int writers = 8;
  // One slot per writer, starting at zero. The vector gets its full size here because atomics
  // can't be moved, so it could not grow later.
  std::vector<std::atomic<int>> acknowledged(writers);
  {
    ServerProcess server(serverBinary, args);
    for (int w = 0; w < writers; ++w) {
      ASSERT_EQ(httpGet(server.port(), "/register?username=w" + std::to_string(w)).status, 200);
    }
    std::atomic<bool> stop{false};
    std::vector<std::thread> threads;
    for (int w = 0; w < writers; ++w) {
      // The writer number is copied, as the loop changes it while threads run. The rest is
      // captured by reference, so the threads must be joined before this block ends.
      threads.emplace_back([&, w] {
        // Each writer raises its own best; an answered 200 is a promise that it is kept.
        for (int best = 1; !stop; ++best) {
          const std::string figure = std::to_string(best);
          try {
            if (httpGet(server.port(), "/v2/updateData?username=w" + std::to_string(w) + "&newScore=" + figure +
                                           "&newTotalScore=" + figure + "&newRespawns=1&chapterId=0")
                    .status != 200) {
              return;
            }
          } catch (const std::exception&) {
            return;  // the server is gone
          }
          // Stored only after the 200 arrived, so the slot never runs ahead of the server. The
          // kill may fall between a save and its answer, leaving a saved score of 21 against a
          // slot of 20, hence the "at least" in the final check.
          acknowledged[static_cast<std::size_t>(w)] = best;
        }
      });
    }
    // Kill once every writer has been answered a few times, with uploads still in flight.
    while (std::any_of(acknowledged.begin(), acknowledged.end(), [](const auto& a) { return a.load() < 20; })) {
      std::this_thread::yield();
    }
    // The kill comes before the stop flag, so that it hits a server whose writers are still
    // uploading. They then end on a failed request or on the flag.
    EXPECT_EQ(server.kill9(), 128 + SIGKILL);
    stop = true;
    for (std::thread& thread : threads) {
      thread.join();
    }
  }
  ServerProcess restarted(serverBinary, args);
  const auto board = httpGet(restarted.port(), "/v2/getScoreboard/0").body;
  for (int w = 0; w < writers; ++w) {
    // The closing quote after the name keeps w1 from matching a longer name, and stoi reads the
    // digits after the colon up to the first other character.
    const std::string name = "\"username\":\"w" + std::to_string(w) + "\",\"highscore\":";
    const auto at = board.find(name);
    ASSERT_NE(at, std::string::npos) << board;
    EXPECT_GE(std::stoi(board.substr(at + name.size())), acknowledged[static_cast<std::size_t>(w)].load())
        << "writer " << w;
  }
}

TEST(ServerProcessTest, RegistrationIsRateLimitedPerAddress) {
  ServerProcess server(serverBinary, {"--db", ":memory:", "--strict-rate-limit", "3"});
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(httpGet(server.port(), "/register?username=u" + std::to_string(i)).status, 200);
  }
  const HttpResult limited = httpGet(server.port(), "/register?username=u9");
  EXPECT_EQ(limited.status, 429);
  // Three per minute is one token every 20 s. The part of a second already gone is rounded up, so
  // the header still says 20.
  EXPECT_EQ(limited.header("Retry-After"), "20");
  // The 404 shows that the refused registration stored nothing, and that this lookup isn't held
  // back by the used-up strict limit.
  EXPECT_EQ(httpGet(server.port(), "/checkReward?username=u9").status, 404);
}

TEST(ServerProcessTest, NewRequestIsAnsweredWhileManyConnectionsTrickle) {
  ServerProcess server(serverBinary, withArgs({"--db", ":memory:", "--threads", "2"}, unlimited));
  std::vector<int> slow;
  for (int i = 0; i < 200; ++i) {
    slow.push_back(connectLoopback(server.port()));
  }
  std::atomic<bool> done{false};
  std::thread trickler([&] {
    // The request ends inside a header value, and the bytes after it are more padding, so the
    // blank line that would complete it never comes. At 20 ms a byte, these 47 bytes take about a
    // second.
    const std::string request = "GET /healthz HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Pad: ";
    std::size_t position = 0;
    while (!done) {
      const char byte = position < request.size() ? request[position] : 'a';
      for (const int fd : slow) {
        // The server may have closed some of these connections. Without MSG_NOSIGNAL, writing to
        // one could raise SIGPIPE and end the whole test program.
        send(fd, &byte, 1, MSG_NOSIGNAL);
      }
      ++position;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  });
  const auto start = std::chrono::steady_clock::now();
  // From another address: this one is at its connection cap.
  const HttpResult fresh = httpGet(server.port(), "/healthz", "127.0.0.2");
  const auto elapsed = std::chrono::steady_clock::now() - start;
  done = true;
  trickler.join();
  EXPECT_EQ(fresh.status, 200);
  EXPECT_LT(elapsed, std::chrono::seconds(1));
  // Closed only after the join, because the thread sends on these descriptors until then.
  for (const int fd : slow) {
    close(fd);
  }
}

TEST(ServerProcessTest, ReadDeadlineClosesAConnectionThatNeverFinishesItsRequest) {
  ServerProcess server(serverBinary, {"--db", ":memory:", "--read-timeout", "1"});
  const int fd = connectLoopback(server.port());
  // The blank line that ends the headers is left out, so the server keeps waiting for the rest.
  const std::string partial = "GET /healthz HTTP/1.1\r\nHost: a\r\n";
  send(fd, partial.data(), partial.size(), MSG_NOSIGNAL);
  // Our own 5 s limit keeps the test from hanging if the server never closes. In that case recv
  // gives -1, while an orderly close gives 0, expected soon after the server's 1 s deadline.
  timeval wait{5, 0};
  setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
  char byte = 0;
  const auto start = std::chrono::steady_clock::now();
  const ssize_t got = recv(fd, &byte, 1, 0);
  const auto elapsed = std::chrono::steady_clock::now() - start;
  close(fd);
  EXPECT_EQ(got, 0);  // closed by the server, not timed out on our side
  EXPECT_LT(elapsed, std::chrono::seconds(4));
}

}  // namespace
}  // namespace zr::test
