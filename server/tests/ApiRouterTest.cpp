/*
 * Drives the router in-process, without sockets, and checks the exact statuses and bodies that
 * clients get. get() splits a target into path and query and passes them to handleNow(), which
 * turns the router's callback into a plain return value. Time is an argument: rate limiting sees
 * one fixed instant, and the promo code test also moves a calendar clock of its own. Two tests
 * build a second router over the fixture's store, to change only the limits or the clock.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <string>
#include <vector>

#include "ApiRouter.h"
#include "PromoCodeGenerator.h"
#include "RateLimiter.h"
#include "ScoreService.h"
#include "StoreFixture.h"

namespace zr {
namespace {

// Waits for the router's answer to one request.
HttpReply handleNow(ApiRouter& router, std::string_view path, std::string_view query, std::string_view address,
                    RateLimiter::Clock::time_point now) {
  // The callback may run inside handle() or later on another thread, and get() covers both.
  // Waiting here also keeps the promise alive for the callback, which holds it by reference. A
  // request that is never answered blocks the test.
  std::promise<HttpReply> answered;
  router.handle(path, query, address, now, [&answered](HttpReply reply) { answered.set_value(std::move(reply)); });
  return answered.get_future().get();
}

// Every store gives the same answers byte for byte, so one suite runs against each.
class ApiRouterTest : public ::testing::TestWithParam<test::StoreKind> {
 protected:
  // Percent escapes stay as they are, so decoding is left to the router. "/healthz?x=1" becomes
  // path "/healthz" and query "x=1"; without a question mark the query is empty.
  HttpReply get(const std::string& target) {
    const auto q = target.find('?');
    const std::string path = target.substr(0, q);
    const std::string query = q == std::string::npos ? "" : target.substr(q + 1);
    return handleNow(router, path, query, "127.0.0.1", now);
  }

  // Declaration order matters: the service uses the store and the codes, and the router uses the
  // service and both limiters, so what is used must be constructed first.
  std::unique_ptr<ScoreStore> store = test::makeStore(GetParam());
  PromoCodeGenerator codes;
  ScoreService service{*store, codes};
  // A rate of 0 has to mean no limit: the tests send dozens of requests from one address at one
  // instant and expect no 429.
  RateLimiter general{0.0, 1.0};
  RateLimiter strict{0.0, 1.0};
  ApiRouter router{service, general, strict, 7};
  RateLimiter::Clock::time_point now = RateLimiter::Clock::time_point{} + std::chrono::hours(1);
};

TEST_P(ApiRouterTest, ServesEveryEndpointWithItsStatuses) {
  const HttpReply registered = get("/register?username=Ann%20Lee");
  ASSERT_EQ(registered.status, 200);
  EXPECT_EQ(registered.body.size(), 6U);
  // Plus decodes to a space and case is ignored, so this is "Ann Lee" again.
  EXPECT_EQ(get("/register?username=ann+lee").status, 422);
  EXPECT_EQ(get("/register?username=bad-name").status, 400);
  ASSERT_EQ(get("/register?username=Bo").status, 200);

  EXPECT_EQ(get("/v2/updateData?username=Ann%20Lee&newScore=80&newTotalScore=300&newRespawns=5&chapterId=2").status,
            200);
  EXPECT_EQ(get("/v2/updateData?username=Bo&newScore=90&newTotalScore=90&newRespawns=1&chapterId=2").status, 200);
  EXPECT_EQ(get("/v2/updateData?username=Nobody&newScore=1&newTotalScore=1&newRespawns=1&chapterId=2").status, 404);

  const HttpReply board = get("/v2/getScoreboard/2");
  EXPECT_EQ(board.status, 200);
  EXPECT_EQ(board.contentType, "application/json");
  EXPECT_EQ(board.body,
            R"([{"rank":1,"username":"Bo","highscore":90},{"rank":2,"username":"Ann Lee","highscore":80}])");
  // A chapter without scores gives an empty list here, while asking for a rank in it gives 404.
  EXPECT_EQ(get("/v2/getScoreboard/0").body, "[]");

  EXPECT_EQ(get("/getPlayerRank?username=Ann%20Lee&chapterId=2").body, "2");
  EXPECT_EQ(get("/getPlayerRank?username=Ann%20Lee&chapterId=0").status, 404);
  EXPECT_EQ(get("/getPlayerRank?username=Nobody&chapterId=2").status, 404);

  EXPECT_EQ(get("/checkReward?username=Bo").body, "0");
  std::string lower = registered.body;
  for (char& c : lower) {
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  EXPECT_EQ(get("/usePromocode?promocode=" + lower).status, 200);  // codes ignore case
  EXPECT_EQ(get("/checkReward?username=ANN%20LEE").body, "1");
  EXPECT_EQ(get("/checkReward?username=Nobody").status, 404);
  EXPECT_EQ(get("/usePromocode?promocode=ZZZZZZ").status, 421);
  // %26 is an encoded ampersand: it belongs to the value and must not split the query, so this is
  // one unknown code, AB&C.
  EXPECT_EQ(get("/usePromocode?promocode=AB%26C").status, 421);

  EXPECT_EQ(get("/remoteConfig").body, R"({"adsModoloCount":7})");
  EXPECT_EQ(get("/healthz").body, "ok");
}

TEST_P(ApiRouterTest, HostileOrMalformedInputIsRefusedAndChangesNothing) {
  const std::string code = get("/register?username=victim").body;
  ASSERT_EQ(get("/v2/updateData?username=victim&newScore=10&newTotalScore=20&newRespawns=2&chapterId=0").status, 200);
  const std::string boardBefore = get("/v2/getScoreboard/0").body;
  const std::string big(10240, 'A');
  // newScore comes last so that a case can append its value. With the total fixed at 20, a best of
  // 30 is well formed but impossible; 2147483648 is one more than a signed 32-bit integer holds.
  const std::string up = "/v2/updateData?username=victim&newTotalScore=20&newRespawns=2&chapterId=0&newScore=";

  const std::vector<std::string> attacks{
      "/register?username=x%27%3B%20DROP%20TABLE%20players%3B--",
      "/register?username=victim%00",
      "/register?username=" + big,
      "/register?username=a&username=b",
      "/register?username=",
      "/register",
      "/register?username=%E2%82%AC",
      up + "-1",
      up + "1e9",
      up + "2147483648",
      up + "30",  // a best above the sum
      up + "5%20OR%201%3D1",
      up + big,
      "/v2/updateData?username=victim&newScore=1&newTotalScore=2&newRespawns=1&chapterId=1000",
      "/v2/updateData?username=victim&newScore=1&newTotalScore=2&newRespawns=1",
      "/v2/updateData?username=victim&newScore=1&newScore=2&newTotalScore=2&newRespawns=1&chapterId=0",
      "/checkReward?username=victim%27--",
      "/usePromocode?promocode=" + code + "%00",
      "/usePromocode?promocode=" + big,
      "/usePromocode?promocode=" + code + "&promocode=" + code,
      "/usePromocode?promocode=%27%20OR%20%271%27%3D%271",
      "/v2/getScoreboard/-1",
      "/v2/getScoreboard/0%20OR%201",
      "/v2/getScoreboard/",
      "/v2/getScoreboard/0?x=1",
      "/getPlayerRank?username=victim&chapterId=0;DELETE",
      "/getPlayerRank?username=victim",
      "/admin",
      "/register/",
      "/../etc/passwd",
      "/healthz?x=1",
  };
  for (const std::string& target : attacks) {
    const HttpReply r = get(target);
    // A refusal must be a client error, not a failure inside the server. The limit of 100 bytes on
    // the body also rules out echoing the 10,240 letters of the big cases.
    EXPECT_GE(r.status, 400) << target.substr(0, 100);
    EXPECT_LT(r.status, 500) << target.substr(0, 100);
    EXPECT_FALSE(r.body.empty());
    EXPECT_LT(r.body.size(), 100U);
  }
  EXPECT_EQ(get("/v2/getScoreboard/0").body, boardBefore);
  EXPECT_EQ(get("/v2/getScoreboard/1").body, "[]");
  // Two cases carry the real code, once with a NUL appended and once given twice; 0 shows that
  // neither counted. The names x and a would exist if a name had been cut at the quote or the
  // first duplicate had been taken.
  EXPECT_EQ(get("/checkReward?username=victim").body, "0");
  EXPECT_EQ(get("/checkReward?username=x").status, 404);
  EXPECT_EQ(get("/checkReward?username=a").status, 404);
}

TEST_P(ApiRouterTest, RateLimitsAnswer429WithRetryAfterAndAreStricterForSensitivePaths) {
  RateLimiter loose{100.0, 5.0};
  // One token per 60 seconds and room for two. Register and usePromocode share this bucket, so the
  // third such request from an address must wait 1 / (1/60) = 60 seconds.
  RateLimiter tight{1.0 / 60.0, 2.0};
  ApiRouter limited{service, loose, tight, 12};
  const auto send = [&](std::string_view path, std::string_view query, std::string_view address) {
    return handleNow(limited, path, query, address, now);
  };
  EXPECT_EQ(send("/register", "username=a1", "10.0.0.9").status, 200);
  EXPECT_EQ(send("/usePromocode", "promocode=ZZZZZZ", "10.0.0.9").status, 421);
  const HttpReply refused = send("/register", "username=a2", "10.0.0.9");
  EXPECT_EQ(refused.status, 429);
  EXPECT_EQ(refused.retryAfterSeconds, 60);
  EXPECT_EQ(send("/register", "username=a3", "10.0.0.10").status, 200);     // other address
  EXPECT_EQ(send("/checkReward", "username=a2", "10.0.0.10").status, 404);  // the refused one did not happen

  // Other paths still pass until the general bucket runs dry; health checks are never limited.
  EXPECT_EQ(send("/checkReward", "username=a1", "10.0.0.9").status, 200);
  // The fifth request from this address, counting the refused register, empties the general bucket
  // of 5. Time stands still, so nothing refills and the sixth gets 429.
  EXPECT_EQ(send("/checkReward", "username=a1", "10.0.0.9").status, 200);
  EXPECT_EQ(send("/checkReward", "username=a1", "10.0.0.9").status, 429);
  EXPECT_EQ(send("/healthz", "", "10.0.0.9").status, 200);
}

TEST_P(ApiRouterTest, NamesThatDifferOnlyInSpacesOrCaseAreTaken) {
  ASSERT_EQ(get("/register?username=al%20ice").status, 200);
  // Registration has to ignore outer spaces, repeated spaces and case, so these four are the name
  // registered above.
  for (const char* lookalike : {"al%20ice%20", "%20al%20ice", "AL%20%20ICE", "%20%20Al%20Ice%20%20"}) {
    EXPECT_EQ(get(std::string("/register?username=") + lookalike).status, 422) << lookalike;
  }
  EXPECT_EQ(get("/register?username=alice").status, 200) << "a space that is there counts";
  EXPECT_EQ(get("/register?username=%20%20%20").status, 400) << "nothing but spaces";
  EXPECT_EQ(get("/checkReward?username=AL%20ICE").body, "0") << "found ignoring case as before";
  EXPECT_EQ(get("/checkReward?username=al%20ice%20").status, 404) << "lookups stay exact";
}

TEST_P(ApiRouterTest, ACodeCountsOncePerAddressAndDayAndUpToTheDailyLimit) {
  using namespace std::chrono;
  // The system clock's epoch is a UTC midnight, so adding whole days lands on a day boundary.
  // lateDay0 is the last second before the daily counts start afresh.
  const system_clock::time_point day0 = system_clock::time_point{} + days(20000);
  const system_clock::time_point lateDay0 = day0 + hours(23) + minutes(59) + seconds(59);
  const system_clock::time_point day1 = day0 + days(1);
  system_clock::time_point clock = lateDay0;
  // A code counts at most 3 times a day. The service reads the clock by reference, so assigning to
  // it in the loop moves the calendar, while the rate limiter's time stays put.
  ScoreService limitedService{*store, codes, 3, [&clock] { return clock; }};
  ApiRouter limited{limitedService, general, strict, 7};
  const auto registerAs = [&](const std::string& name) {
    return handleNow(limited, "/register", "username=" + name, "10.0.0.1", now).body;
  };
  const std::string code = registerAs("owner");
  const std::string other = registerAs("other");

  struct Use {
    system_clock::time_point at;
    const char* address;
    const std::string& code;
    const char* owner;
    const char* expectedCount;
    const char* why;
  };
  // The rows depend on their order, as the counts add up in one store: three addresses bring owner
  // to 3, a fourth finds the day full, and the next day adds two for 5. Where owner's count
  // repeats, the use was answered but not counted.
  const std::vector<Use> uses{
      {lateDay0, "10.0.0.1", code, "owner", "1", "first use"},
      {lateDay0, "10.0.0.1", code, "owner", "1", "same address, same day"},
      {lateDay0, "10.0.0.1", other, "other", "1", "another code from that address"},
      {lateDay0, "2001:db8:1:2::/64", code, "owner", "2", "another address"},
      {lateDay0, "10.0.0.2", code, "owner", "3", "third address reaches the limit"},
      {lateDay0, "10.0.0.3", code, "owner", "3", "the day is full"},
      {day1, "10.0.0.1", code, "owner", "4", "a second later, the next day"},
      {day1, "10.0.0.1", code, "owner", "4", "same address on the next day"},
      {day1 + hours(12), "10.0.0.3", code, "owner", "5", "refused yesterday, counted today"},
  };
  for (const Use& use : uses) {
    clock = use.at;
    // The answer is the same whether or not the use counted, so only the reward read afterwards
    // tells the two apart.
    const HttpReply answer = handleNow(limited, "/usePromocode", "promocode=" + use.code, use.address, now);
    EXPECT_EQ(answer.status, 200) << use.why;
    EXPECT_EQ(answer.body, "ok") << use.why;
    EXPECT_EQ(handleNow(limited, "/checkReward", std::string("username=") + use.owner, use.address, now).body,
              use.expectedCount)
        << use.why;
  }
  EXPECT_EQ(handleNow(limited, "/usePromocode", "promocode=ZZZZZZ", "10.0.0.9", now).status, 421);
}

// TEST_P only defines the tests; this runs them, once per store kind in the list.
INSTANTIATE_TEST_SUITE_P(Stores, ApiRouterTest, ZR_ALL_STORES);

}  // namespace
}  // namespace zr
