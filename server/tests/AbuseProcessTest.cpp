// The server against hostile clients, on loopback with the real binary: connection floods from
// one address, idle and silent connections, pipelines, oversized and malformed requests, and
// clients behind a proxy. Every flood is bounded in count and time.
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "HttpTestClient.h"
#include "ServerProcess.h"

namespace zr::test {
namespace {

using namespace std::chrono_literals;

const std::string serverBinary = ZR_SERVER_BINARY;

// Keeps data in memory and passes zero for both rate limits, so that the many requests of a test
// meet the limit it is about and no 429. The rate-limit test spells out its own list.
std::vector<std::string> args(std::vector<std::string> more) {
  std::vector<std::string> base{"--db", ":memory:", "--rate-limit", "0", "--strict-rate-limit", "0"};
  base.insert(base.end(), more.begin(), more.end());
  return base;
}

// True when the server closes `fd` within `limit` (end of stream or reset, no data).
bool closedWithin(int fd, std::chrono::milliseconds limit) {
  // poll reports a hang-up or an error even though only POLLIN is asked for, so a reset wakes it
  // too. Then recv gives 0 for end of stream and -1 for a reset; a data byte gives 1 and counts as
  // still open.
  pollfd p{fd, POLLIN, 0};
  if (poll(&p, 1, static_cast<int>(limit.count())) != 1) return false;
  char byte = 0;
  return recv(fd, &byte, 1, MSG_DONTWAIT) <= 0;
}

// True when nothing at all arrives on `fd` for `span`: the connection is still open and silent.
bool openFor(int fd, std::chrono::milliseconds span) {
  pollfd p{fd, POLLIN, 0};
  return poll(&p, 1, static_cast<int>(span.count())) == 0;
}

// Owns the client ends of a test. Declared after the ServerProcess, it is destroyed first, so the
// connections close while the server still runs.
class Sockets {
 public:
  ~Sockets() {
    for (const int fd : fds) close(fd);
  }
  int open(int port, const char* source = "127.0.0.1") {
    fds.push_back(connectLoopback(port, source));
    return fds.back();
  }
  const std::vector<int>& all() const { return fds; }

 private:
  std::vector<int> fds;
};

// Raises the descriptor limit as far as allowed (the server inherits it); gives the new limit.
rlim_t raiseDescriptorLimit() {
  rlimit limit{};
  getrlimit(RLIMIT_NOFILE, &limit);
  limit.rlim_cur = limit.rlim_max;
  setrlimit(RLIMIT_NOFILE, &limit);
  // Read back because the raise may have been refused; the result is then the old limit.
  getrlimit(RLIMIT_NOFILE, &limit);
  return limit.rlim_cur;
}

TEST(AbuseProcessTest, OneAddressGetsItsCapAndOthersStayServed) {
  ServerProcess server(serverBinary, args({"--max-connections-per-address", "4"}));
  Sockets held;
  for (int i = 0; i < 4; ++i) held.open(server.port());
  const int extra = held.open(server.port());
  EXPECT_TRUE(closedWithin(extra, 2000ms)) << "the fifth connection of one address is refused";
  EXPECT_TRUE(openFor(held.all().front(), 100ms)) << "the admitted ones stay";
  EXPECT_EQ(httpGet(server.port(), "/healthz", "127.0.0.2").status, 200);
  for (const int fd : held.all()) close(fd);
}

// Six connections stand against a cap of two and all stay, since the /32 range covers exactly the
// address they come from.
TEST(AbuseProcessTest, TrustedProxiesAreNotCappedPerAddress) {
  ServerProcess server(serverBinary, args({"--max-connections-per-address", "2", "--trusted-proxy", "127.0.0.1/32"}));
  Sockets held;
  for (int i = 0; i < 6; ++i) held.open(server.port());
  for (const int fd : held.all()) EXPECT_TRUE(openFor(fd, 50ms));
  EXPECT_EQ(httpGet(server.port(), "/healthz").status, 200);
}

TEST(AbuseProcessTest, AtTheGlobalCapTheLongestIdleConnectionMakesRoom) {
  ServerProcess server(serverBinary, args({"--max-connections", "6", "--max-connections-per-address", "100"}));
  Sockets idle;
  for (int i = 0; i < 6; ++i) {
    idle.open(server.port());
    std::this_thread::sleep_for(5ms);  // a clear order of age
  }
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(httpGet(server.port(), "/healthz", "127.0.0.2").status, 200);
  EXPECT_LT(std::chrono::steady_clock::now() - start, 1s);
  EXPECT_TRUE(closedWithin(idle.all().front(), 1000ms)) << "the oldest idle connection was closed";
  EXPECT_TRUE(openFor(idle.all().back(), 100ms)) << "the youngest stays";
}

// Covers two kinds of idleness: a connection that never sent a byte and one that fell silent after
// a full answer.
TEST(AbuseProcessTest, SilentAndIdleConnectionsCloseAtTheReadDeadline) {
  ServerProcess server(serverBinary, args({"--read-timeout", "1"}));
  Sockets held;
  const int silent = held.open(server.port());
  const int keptAlive = held.open(server.port());
  const std::string request = "GET /healthz HTTP/1.1\r\nHost: a\r\n\r\n";
  send(keptAlive, request.data(), request.size(), MSG_NOSIGNAL);
  char answer[512];
  // The answer has to be read first, or closedWithin() would find its data and report the
  // connection as open.
  ASSERT_GT(recv(keptAlive, answer, sizeof answer, 0), 0);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_TRUE(closedWithin(silent, 3000ms));
  EXPECT_TRUE(closedWithin(keptAlive, 3000ms));
  EXPECT_LT(std::chrono::steady_clock::now() - start, 3s);
}

TEST(AbuseProcessTest, SlowAndIdleFloodsFromOneAddressLeaveOthersAnsweredWithinASecond) {
  const rlim_t descriptors = raiseDescriptorLimit();
  // 3,000 slow and 2,000 idle connections where the machine allows; the benchmark runs the full
  // 20,000 idle ones.
  const std::size_t slowCount = std::min<std::size_t>(3000, (descriptors - 200) / 2);
  // With a limit of 1024 each group gets (1024 - 200) / 2 = 412 connections, which leaves 200
  // descriptors for everything else; from 6200 up the slow group reaches its full 3,000.
  const std::size_t idleCount = std::min<std::size_t>(2000, (descriptors - 200) / 2);
  ServerProcess server(serverBinary, args({"--read-timeout", "5", "--threads", "2"}));
  Sockets slow, idle;
  for (std::size_t i = 0; i < idleCount; ++i) idle.open(server.port());
  for (std::size_t i = 0; i < slowCount; ++i) slow.open(server.port());
  const std::string request = "GET /healthz HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Pad: ";
  std::atomic<bool> done{false};
  // Sends one more byte on every slow connection per round and never ends the header, so no
  // request completes. With 200 rounds of at least 20 ms the trickle lasts 4 seconds or more
  // unless done stops it.
  std::thread trickler([&] {
    for (std::size_t position = 0; !done && position < 200; ++position) {
      const char byte = position < request.size() ? request[position] : 'a';
      // MSG_NOSIGNAL turns a send on a closed connection into an error instead of a fatal SIGPIPE,
      // and MSG_DONTWAIT keeps one full socket from holding up the rest.
      for (const int fd : slow.all()) send(fd, &byte, 1, MSG_NOSIGNAL | MSG_DONTWAIT);
      std::this_thread::sleep_for(20ms);
    }
  });
  // Lets the trickle get going, so the timed requests run during it.
  std::this_thread::sleep_for(200ms);
  for (int attempt = 0; attempt < 3; ++attempt) {
    const auto start = std::chrono::steady_clock::now();
    const HttpResult fresh = httpGet(server.port(), "/healthz", "127.0.0.3");
    const auto elapsed = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(fresh.status, 200);
    EXPECT_LT(elapsed, 1s);
  }
  done = true;
  trickler.join();
}

// Player i has score i, so p39 is rank 1 and p0 is rank 40.
TEST(AbuseProcessTest, PipelinedRequestsAreAllAnsweredInOrder) {
  ServerProcess server(serverBinary, args({"--max-pipelined", "4"}));
  constexpr int players = 40;
  for (int i = 0; i < players; ++i) {
    const std::string name = "p" + std::to_string(i);
    ASSERT_EQ(httpGet(server.port(), "/register?username=" + name).status, 200);
    ASSERT_EQ(httpGet(server.port(), "/v2/updateData?username=" + name + "&newScore=" + std::to_string(i) +
                                         "&newTotalScore=100&newRespawns=1&chapterId=1")
                  .status,
              200);
  }
  // Ten times the bound in one write; each answer names a different rank, so the order shows.
  std::string pipeline;
  // Only the last request asks to close, which ends the stream for readToEnd() after the fortieth
  // answer.
  for (int i = 0; i < players; ++i) {
    pipeline += "GET /getPlayerRank?username=p" + std::to_string(i) + "&chapterId=1 HTTP/1.1\r\nHost: a\r\n" +
                (i + 1 == players ? "Connection: close\r\n" : "") + "\r\n";
  }
  const int fd = connectLoopback(server.port());
  send(fd, pipeline.data(), pipeline.size(), MSG_NOSIGNAL);
  std::string answers = readToEnd(fd);
  close(fd);
  for (int i = 0; i < players; ++i) {
    const HttpResult answer = parseAnswer(answers);
    ASSERT_EQ(answer.status, 200) << "answer " << i;
    const std::string expected = std::to_string(players - i);
    ASSERT_EQ(answer.body.substr(0, expected.size()), expected) << "answer " << i;
    // The search starts at 1 to step over the status line of the answer just checked; the text
    // from the next status line on is kept, and nothing may remain after the last.
    const auto next = answers.find("HTTP/1.1 ", 1);
    answers = next == std::string::npos ? std::string() : answers.substr(next);
  }
  EXPECT_TRUE(answers.empty());
}

TEST(AbuseProcessTest, OversizedRequestsGetAStatusAndMalformedOnesCloseWithoutEffect) {
  ServerProcess server(serverBinary, args({}));
  const std::string head = "GET /healthz HTTP/1.1\r\nHost: a\r\nConnection: close\r\n";
  std::string manyFields;
  for (int i = 0; i < 70; ++i) manyFields += "X-F" + std::to_string(i) + ": a\r\n";
  // The request with a NUL gives its length, 58, because building a string from the bare literal
  // would stop at the NUL.
  const struct {
    const char* name;
    std::string request;
    int status;  // 0: closed without an answer
  } cases[] = {
      {"target over 16 KB", "GET /healthz?" + std::string(17000, 'a') + " HTTP/1.1\r\nConnection: close\r\n\r\n", 414},
      {"header over 4 KB", head + "X-Big: " + std::string(5000, 'a') + "\r\n\r\n", 431},
      {"too many headers", head + manyFields + "\r\n", 431},
      {"body over 1 KB", head + "Content-Length: 2000\r\n\r\n" + std::string(2000, 'a'), 413},
      {"NUL in the target", std::string("GET /register?username=a\0b HTTP/1.1\r\nConnection: close\r\n\r\n", 58), 0},
      {"space in the target", "GET /register?username=a b HTTP/1.1\r\nConnection: close\r\n\r\n", 0},
      {"bad chunk size", head + "Transfer-Encoding: chunked\r\n\r\nzz\r\n", 0},
      {"bad Content-Length", head + "Content-Length: 1x\r\n\r\n", 0},
  };
  for (const auto& c : cases) {
    const HttpResult answer = sendRaw(server.port(), c.request);
    EXPECT_EQ(answer.status, c.status) << c.name;
  }
  // Had the target been cut at the NUL or the space, the name left would have been "a", and this
  // lookup would find it.
  EXPECT_EQ(httpGet(server.port(), "/checkReward?username=a").status, 404) << "nothing was registered";
  EXPECT_EQ(httpGet(server.port(), "/healthz").status, 200);
}

// The first forwarded address is the same in all requests and only the last differs, so the test
// can tell which of them the server takes as the client.
TEST(AbuseProcessTest, ForwardedForNamesTheClientOnlyBehindATrustedProxy) {
  const auto viaProxy = [](int port, const char* client) {
    return sendRaw(port, std::string("GET /remoteConfig HTTP/1.1\r\nHost: a\r\nX-Forwarded-For: 203.0.113.9, ") +
                             client + "\r\nConnection: close\r\n\r\n");
  };
  {
    ServerProcess trusting(serverBinary, {"--db", ":memory:", "--rate-limit", "1", "--trusted-proxy", "127.0.0.0/8"});
    int firstRefused = 0;
    // A rate of 1 allows a burst of 2, so requests 1 and 2 pass and the third is refused. Five
    // tries bound the loop.
    for (int i = 1; i <= 5 && firstRefused == 0; ++i) {
      if (viaProxy(trusting.port(), "198.51.100.1").status == 429) firstRefused = i;
    }
    EXPECT_EQ(firstRefused, 3) << "burst of two, then limited";
    EXPECT_EQ(viaProxy(trusting.port(), "198.51.100.2").status, 200) << "another client behind the proxy";
  }
  {
    // Without a trusted proxy all three requests count for the one connecting address, so the
    // third is refused although each names a new client.
    ServerProcess plain(serverBinary, {"--db", ":memory:", "--rate-limit", "1"});
    EXPECT_EQ(viaProxy(plain.port(), "198.51.100.1").status, 200);
    EXPECT_EQ(viaProxy(plain.port(), "198.51.100.2").status, 200);
    EXPECT_EQ(viaProxy(plain.port(), "198.51.100.3").status, 429) << "the header is not believed";
  }
}

TEST(AbuseProcessTest, CorsHeadersOnlyForConfiguredOrigins) {
  const std::string origin = "https://play.example";
  const auto request = [&](int port, const std::string& method) {
    return sendRaw(port, method + " /remoteConfig HTTP/1.1\r\nHost: a\r\nOrigin: " + origin +
                             "\r\nAccess-Control-Request-Method: GET\r\nConnection: close\r\n\r\n");
  };
  // Two origins are configured to show that the answer names the one that asked.
  ServerProcess open(serverBinary, args({"--cors-origin", origin, "--cors-origin", "http://localhost:8000"}));
  const HttpResult get = request(open.port(), "GET");
  EXPECT_EQ(get.status, 200);
  EXPECT_EQ(get.header("Access-Control-Allow-Origin"), origin);
  const HttpResult preflight = request(open.port(), "OPTIONS");
  EXPECT_EQ(preflight.status, 204);
  EXPECT_EQ(preflight.header("Access-Control-Allow-Origin"), origin);
  EXPECT_EQ(preflight.header("Access-Control-Allow-Methods"), "GET");

  // With no origin configured the GET still succeeds, only without the header, which leaves the
  // browser to withhold the answer from the page; OPTIONS is then refused with 405.
  ServerProcess closed(serverBinary, args({}));
  const HttpResult plain = request(closed.port(), "GET");
  EXPECT_EQ(plain.status, 200);
  EXPECT_EQ(plain.header("Access-Control-Allow-Origin"), "");
  EXPECT_EQ(request(closed.port(), "OPTIONS").status, 405);
}

}  // namespace
}  // namespace zr::test
