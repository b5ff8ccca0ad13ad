/*
 * Tests the curl-based HTTP client against a loopback server, and the fake client that other tests
 * use in its place. Both share one contract: get only queues a request, and its completion runs
 * later from poll on the calling thread. A request that got no answer completes with status 0, an
 * empty body and an error text, whereas 404 and 500 are ordinary answers without an error. The
 * last test covers percent encoding.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "LoopbackHttpServer.h"
#include "platform/http/CurlHttpClient.h"
#include "platform/http/FakeHttpClient.h"

namespace zr {
namespace {

// Polls like the frame loop does until nothing is pending (or a generous deadline passes).
void pollUntilIdle(HttpClient& client) {
  // The steady clock cannot jump when the system time is changed, so the limit really is 20
  // seconds.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (client.pendingCount() > 0 && std::chrono::steady_clock::now() < deadline) {
    client.poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // In a helper, ASSERT_EQ only leaves the helper itself; the calling test goes on with the
  // failure recorded.
  ASSERT_EQ(client.pendingCount(), 0) << "requests never completed";
}

// Turns the asynchronous get into a blocking call. The callback writes to locals by reference,
// which is why the function waits for the client to go idle before returning. Exactly one
// completion is expected.
HttpResponse fetch(HttpClient& client, const std::string& url) {
  HttpResponse result;
  int calls = 0;
  client.get(url, [&](const HttpResponse& r) {
    result = r;
    ++calls;
  });
  pollUntilIdle(client);
  EXPECT_EQ(calls, 1);
  return result;
}

class CurlHttpClientTest : public ::testing::Test {
 protected:
  LoopbackHttpServer server;
};

TEST_F(CurlHttpClientTest, ReportsStatusAndBody) {
  server.serve("/ok", {200, "hello", 0});
  server.serve("/score?name=a%20b", {200, "{\"rank\":3}", 0});
  server.serve("/boom", {500, "server error", 0});
  struct Case {
    std::string path;
    long status;
    std::string body;
  };
  const std::vector<Case> cases = {
      {"/ok", 200, "hello"},
      {"/score?name=a%20b", 200, "{\"rank\":3}"},
      {"/missing", 404, "not found"},
      {"/boom", 500, "server error"},
  };
  CurlHttpClient client;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    const HttpResponse response = fetch(client, server.url(c.path));
    EXPECT_EQ(response.statusCode, c.status);
    EXPECT_EQ(response.body, c.body);
    EXPECT_EQ(response.error, "");
  }
}

TEST_F(CurlHttpClientTest, NoAnswerCompletesWithErrorTextAndEmptyBody) {
  struct Case {
    std::string name;
    std::string url;
  };
  // The .invalid domain is reserved and never resolves, so that case needs no outside host. The
  // last address is well formed, but its scheme is not one the client accepts.
  const std::vector<Case> cases = {
      {"refused", "http://127.0.0.1:" + std::to_string(closedLoopbackPort()) + "/ok"},
      {"unknown host", "http://no-such-host.invalid/ok"},
      {"malformed address", "not a url at all"},
      {"other scheme", "file:///etc/passwd"},
  };
  CurlHttpClient client(CurlHttpClient::Settings{5.0f, 1024 * 1024});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const HttpResponse response = fetch(client, c.url);
    EXPECT_EQ(response.statusCode, 0);
    EXPECT_EQ(response.body, "");
    EXPECT_NE(response.error, "");
  }
}

TEST_F(CurlHttpClientTest, SeveralInFlightCompleteInAnyOrder) {
  // The delay on /slow leaves time for /fast and the follow-up request started from its
  // completion, which fixes the expected order.
  server.serve("/slow", {200, "slow", 400});
  server.serve("/fast", {200, "fast", 0});
  CurlHttpClient client;
  std::vector<std::string> order;
  client.get(server.url("/slow"), [&](const HttpResponse& r) { order.push_back(r.body); });
  client.get(server.url("/fast"), [&](const HttpResponse& r) {
    order.push_back(r.body);
    // A completion may start another request.
    client.get(server.url("/fast"), [&](const HttpResponse& again) { order.push_back("again " + again.body); });
  });
  EXPECT_EQ(client.pendingCount(), 2);
  pollUntilIdle(client);
  EXPECT_EQ(order, (std::vector<std::string>{"fast", "again fast", "slow"}));
}

TEST_F(CurlHttpClientTest, OversizedBodyAndTimeoutFailTheRequest) {
  server.serve("/big", {200, std::string(5000, 'x'), 0});
  server.serve("/late", {200, "late", 700});
  // Timeout in seconds, then the largest body in bytes: 5000 bytes exceed 1000, and the late
  // answer is held back beyond 0.2 seconds. What had already arrived of the big body is dropped,
  // too.
  CurlHttpClient client(CurlHttpClient::Settings{0.2f, 1000});

  const HttpResponse big = fetch(client, server.url("/big"));
  EXPECT_EQ(big.statusCode, 0);
  EXPECT_EQ(big.body, "");
  EXPECT_EQ(big.error, "response body larger than 1000 bytes");

  const HttpResponse late = fetch(client, server.url("/late"));
  EXPECT_EQ(late.statusCode, 0);
  // Leaving out the first letter matches both "Timed out" and "timed out".
  EXPECT_NE(late.error.find("imed out"), std::string::npos) << late.error;
}

TEST_F(CurlHttpClientTest, DestroyingWithRequestsInFlightRunsNoCompletion) {
  server.serve("/slow", {200, "slow", 200});
  bool called = false;
  {
    CurlHttpClient client;
    client.get(server.url("/slow"), [&](const HttpResponse&) { called = true; });
    // One poll lets the transfer get under way, so the client is destroyed with the request still
    // unanswered.
    client.poll();
  }
  EXPECT_FALSE(called);
}

TEST(FakeHttpClientTest, AnswersFromTheTableOnTheNextPoll) {
  FakeHttpClient client;
  client.respond("http://api/a", {200, "", "body a"});
  client.respond("http://api/b", {404, "", "gone"});
  client.respond("http://api/c", {200, "", "c"});
  // Replaces the 200 answer set for the same address just above.
  client.respondNoAnswer("http://api/c");

  std::vector<HttpResponse> got;
  for (const char* url : {"http://api/a", "http://api/b", "http://api/c", "http://api/unknown"})
    client.get(url, [&](const HttpResponse& r) { got.push_back(r); });
  // Even with answers ready in the table, nothing completes inside get itself.
  EXPECT_TRUE(got.empty());
  EXPECT_EQ(client.pendingCount(), 4);
  client.poll();
  ASSERT_EQ(got.size(), 4u);
  EXPECT_EQ(got[0].statusCode, 200);
  EXPECT_EQ(got[0].body, "body a");
  EXPECT_EQ(got[1].statusCode, 404);
  // An address marked as giving no answer and one that was never registered end the same way, as
  // failed requests.
  for (std::size_t i : {2u, 3u}) {
    EXPECT_EQ(got[i].statusCode, 0);
    EXPECT_EQ(got[i].body, "");
    EXPECT_NE(got[i].error, "");
  }
  EXPECT_EQ(client.requestedUrls(),
            (std::vector<std::string>{"http://api/a", "http://api/b", "http://api/c", "http://api/unknown"}));
}

TEST(PercentEncodeTest, EncodesEverythingButUnreservedCharacters) {
  // Encoding works byte by byte: the two UTF-8 bytes C3 A9 of one letter become %C3%A9, in
  // upper-case hex. A space becomes %20 and not a plus sign, and the percent sign is itself
  // encoded as %25.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"Abc-_.~09", "Abc-_.~09"},
      {"a b&c=d", "a%20b%26c%3Dd"},
      {"\xc3\xa9/?#%+", "%C3%A9%2F%3F%23%25%2B"},
      {"", ""},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(percentEncode(in), out);
}

}  // namespace
}  // namespace zr
