/*
 * Drives WebApiClient through a fake HTTP client, a fake reachability and an in-memory preference
 * store, and checks the URLs sent, the callback's outcome, the profile and the log. A test sets
 * the answer for an exact URL, makes the call, then runs complete() to deliver the reply. One
 * client, profile and log capture serve a whole test, so loops over several cases clear the
 * capture and depend on what earlier cases left in the profile. Profile changes are checked both
 * in memory and as read back from the stored JSON.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "data/GameSettings.h"
#include "net/WebApiClient.h"
#include "platform/core/Log.h"
#include "platform/device/FakeReachability.h"
#include "platform/http/FakeHttpClient.h"
#include "platform/prefs/MemoryPreferenceStore.h"

namespace zr {
namespace {

constexpr const char* api = "http://api.test";

// Chapter ids run from 0 to 2 and equal their positions. The single level in each chapter, the
// player and the jetpack come from resize(1), so they hold default values.
DataContainerTemplate threeChapters() {
  DataContainerTemplate catalog;
  for (int id : {0, 1, 2}) {
    ChapterTemplate chapter;
    chapter.id = id;
    chapter.levels.resize(1);
    catalog.chapters.push_back(chapter);
  }
  catalog.players.resize(1);
  catalog.jetpacks.resize(1);
  return catalog;
}

// Records every invocation of a callback, so tests can tell "never", "once" and "twice" apart.
template <typename Value>
struct Calls {
  int count = 0;
  // No test expects MISSING_DATA, so a callback that never ran cannot pass for a real outcome. In
  // the same way an int value starts at 0, and an expected -1 must have come from the callback.
  WebResponse response = WebResponse::MISSING_DATA;
  Value value{};
};

class WebApiClientTest : public ::testing::Test {
 protected:
  // Member initialisers run before this body, so the client already exists when the address is
  // set; what matters is that it is set before init() and before the first request. Clearing the
  // capture drops whatever construction and init() logged, which lets tests assert exact line
  // counts.
  WebApiClientTest() {
    settings.apiUrl = api;
    client->init();
    capture.clear();
  }

  // Refers to the client's own live profile, so tests can edit it directly. It must not be called
  // once the client has been reset.
  PlayerData& profile() { return *client->playerData; }
  // Parses the saved text afresh, so it shows what was really stored and not what the client holds
  // in memory. A missing entry is read as an empty object, which makes this usable before the
  // first save.
  PlayerData storedProfile() const {
    std::vector<std::string> problems;
    return PlayerData::fromJson(nlohmann::json::parse(preferences.getString("playerData").value_or("{}")), problems);
  }
  void offline() { reachability.set(NetworkReachability::NotReachable); }
  // Runs every completion, twice over, so a second invocation of a callback would show.
  void complete() {
    http.poll();
    http.poll();
  }

  // The callback keeps a reference to calls, so the record must outlive every completion that can
  // still run. Tests declare it in the same scope as complete().
  WebApiClient::OnResponse record(Calls<int>& calls) {
    return [&calls](WebResponse response) {
      ++calls.count;
      calls.response = response;
    };
  }
  template <typename Value>
  auto recordValue(Calls<Value>& calls) {
    return [&calls](WebResponse response, const Value& value) {
      ++calls.count;
      calls.response = response;
      calls.value = value;
    };
  }

  // The order of these members matters: they are initialised from top to bottom, the capture needs
  // the log, and the client's initialiser uses nearly everything above it. Destruction runs in
  // reverse, so the client goes first while its collaborators still exist.
  Log log;
  LogCapture capture{log};
  MemoryPreferenceStore preferences;
  DataContainerTemplate catalog = threeChapters();
  FakeHttpClient http;
  FakeReachability reachability;
  GameSettings settings;
  std::unique_ptr<WebApiClient> client =
      std::make_unique<WebApiClient>(log, preferences, catalog, http, reachability, settings);
};

TEST_F(WebApiClientTest, OfflineCallsAnswerNoConnectionAtOnceAndSendNothing) {
  offline();
  Calls<int> registered;
  Calls<int> redeemed;
  Calls<int> reward;
  client->registerUsername("ann", record(registered));
  client->usePromotionCode("ABCDEF", record(redeemed));
  client->checkPromoReward(recordValue(reward));

  // Delivered inside the call, before any poll.
  EXPECT_EQ(registered.count, 1);
  EXPECT_EQ(registered.response, WebResponse::NO_CONNECTION);
  EXPECT_EQ(redeemed.count, 1);
  EXPECT_EQ(redeemed.response, WebResponse::NO_CONNECTION);
  EXPECT_EQ(reward.count, 1);
  EXPECT_EQ(reward.response, WebResponse::NO_CONNECTION);
  // -1 is the number handed over with a failure, since 0 is a valid reply.
  EXPECT_EQ(reward.value, -1);
  EXPECT_EQ(capture.count("No connection"), 3);
  // Polling afterwards shows that nothing was queued for later and that no callback runs a second
  // time: the sum below stays at 3.
  complete();
  EXPECT_TRUE(http.requestedUrls().empty());
  EXPECT_EQ(registered.count + redeemed.count + reward.count, 3);
  EXPECT_TRUE(profile().username.empty());
}

TEST_F(WebApiClientTest, OfflineUploadLogsWhyAndSendsNothing) {
  offline();
  client->uploadCurrentChapterPLayerData();
  // The connection check logs its own line first and the upload then adds the warning. This is an
  // ASSERT because the indexing below would run past the end of a shorter list.
  ASSERT_EQ(capture.lines().size(), 2u);
  EXPECT_EQ(capture.lines()[0].level, LogLevel::Info);
  EXPECT_EQ(capture.lines()[0].text, "No connection");
  EXPECT_EQ(capture.lines()[1].level, LogLevel::Warning);
  EXPECT_EQ(capture.lines()[1].text, "No connection cannot upload PlayerData");
  EXPECT_TRUE(http.requestedUrls().empty());
}

TEST_F(WebApiClientTest, RegistrationOutcomeByStatus) {
  struct Case {
    std::optional<HttpResponse> answer;  // none: no answer at all
    WebResponse expected;
    const char* infoLine;  // nullptr: no line
  };
  // Only 422 has an outcome of its own, and it is not logged. Every other status in the table is
  // an internal error with an info line, including 201, whose body would be a usable code: success
  // needs exactly 200. A request without any answer is reported as status 0.
  const Case cases[] = {
      {HttpResponse{422, "", "taken"}, WebResponse::USERNAME_ALREADY_EXISTS, nullptr},
      {HttpResponse{500, "", "oops"}, WebResponse::INTERNAL_ERROR, "registerUsername() -> httpStatusCode: 500"},
      {HttpResponse{404, "", ""}, WebResponse::INTERNAL_ERROR, "registerUsername() -> httpStatusCode: 404"},
      {HttpResponse{201, "", "CODE42"}, WebResponse::INTERNAL_ERROR, "registerUsername() -> httpStatusCode: 201"},
      {std::nullopt, WebResponse::INTERNAL_ERROR, "registerUsername() -> httpStatusCode: 0"},
  };
  const std::string url = std::string(api) + "/register?username=ann";
  for (const Case& c : cases) {
    capture.clear();
    if (c.answer) {
      http.respond(url, *c.answer);
    } else {
      http.respondNoAnswer(url);
    }
    Calls<int> calls;
    client->registerUsername("ann", record(calls));
    // While connected, the answer never arrives inside the call itself; the callback waits for a
    // poll.
    EXPECT_EQ(calls.count, 0);
    complete();
    EXPECT_EQ(calls.count, 1);
    EXPECT_EQ(calls.response, c.expected);
    EXPECT_TRUE(profile().username.empty());
    EXPECT_TRUE(profile().promoCode.empty());
    // Checking the stored copy as well catches a failed registration that was saved but not shown
    // in memory.
    EXPECT_TRUE(storedProfile().username.empty());
    if (c.infoLine) {
      ASSERT_EQ(capture.lines().size(), 1u) << c.infoLine;
      EXPECT_EQ(capture.lines()[0].level, LogLevel::Info);
      EXPECT_EQ(capture.lines()[0].text, c.infoLine);
    } else {
      EXPECT_TRUE(capture.lines().empty());
    }
  }
}

TEST_F(WebApiClientTest, RegistrationSetsAndSavesNameAndCodeBeforeTheCallback) {
  http.respond(std::string(api) + "/register?username=Ann%20Lee", {200, "", "K7QX2M"});
  int calls = 0;
  // The expectations sit inside the callback because the order is the point: by the time the
  // caller hears of success, the name and code must already be in the profile and in the store.
  client->registerUsername("Ann Lee", [&](WebResponse response) {
    ++calls;
    EXPECT_EQ(response, WebResponse::SUCCESS);
    EXPECT_EQ(profile().username, "Ann Lee");
    EXPECT_EQ(profile().promoCode, "K7QX2M");
    const PlayerData stored = storedProfile();
    EXPECT_EQ(stored.username, "Ann Lee");
    EXPECT_EQ(stored.promoCode, "K7QX2M");
  });
  complete();
  // If the callback never ran, the expectations inside it would be skipped silently; this count
  // makes that a failure.
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(http.requestedUrls(), std::vector<std::string>{std::string(api) + "/register?username=Ann%20Lee"});
}

TEST_F(WebApiClientTest, RegistrationKeepsAnyShortPrintableUtf8Code) {
  const std::string url = std::string(api) + "/register?username=ann";
  // 64 bytes is the longest code accepted here, and the next test refuses 65. The last code mixes
  // UTF-8 sequences of two, three and four bytes with ASCII. Its literal is split because a hex
  // escape takes in all hex digits that follow, so the letters "be" would otherwise become part of
  // the escape.
  for (const std::string& code : {std::string("K7QX2M"), std::string(64, 'a'),
                                  std::string("\xc3\x9c"
                                              "ber-\xe7\xa0\x81 \xf0\x9f\x9a\x80")}) {
    SCOPED_TRACE(code);
    http.respond(url, {200, "", code});
    Calls<int> calls;
    client->registerUsername("ann", record(calls));
    complete();
    EXPECT_EQ(calls.response, WebResponse::SUCCESS);
    // The same client registers on each pass, so this also shows a later code replacing the
    // earlier one in the store.
    EXPECT_EQ(storedProfile().promoCode, code);
  }
}

TEST_F(WebApiClientTest, RegistrationAnswerThatIsNoUsableCodeChangesNothingAndIsAnInternalError) {
  struct Case {
    const char* name;
    std::string body;
  };
  // The entries break different rules: valid UTF-8, the length limit, no control characters, and
  // not being empty. The 65 bytes are one over the limit. The NUL entry passes its length of 5
  // explicitly, because a string built from the bare literal would end at the NUL and hold just
  // "AB".
  const Case cases[] = {
      {"not UTF-8", "\xff\xfe"},
      {"a cut-short sequence", "AB\xe2\x82"},
      {"an overlong slash", "\xc0\xaf"},
      {"a surrogate", "\xed\xa0\x80"},
      {"beyond U+10FFFF", "\xf4\x90\x80\x80"},
      {"65 bytes", std::string(65, 'a')},
      {"a newline", "AB\nCD"},
      {"a NUL", std::string("AB\0CD", 5)},
      {"DEL", "AB\x7f"},
      {"a C1 control", "AB\xc2\x85"},
      {"empty", ""},
  };
  const std::string url = std::string(api) + "/register?username=ann";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    capture.clear();
    http.respond(url, {200, "", c.body});
    Calls<int> calls;
    client->registerUsername("ann", record(calls));
    complete();
    EXPECT_EQ(calls.count, 1);
    EXPECT_EQ(calls.response, WebResponse::INTERNAL_ERROR);
    EXPECT_TRUE(profile().username.empty());
    EXPECT_TRUE(profile().promoCode.empty());
    // The profile stays storable: a later save must not meet the bad text.
    EXPECT_NO_THROW(client->savePlayerData());
    // The explicit save above would have written any code left in the profile, so an empty stored
    // code shows the refused body got no further than the reply.
    EXPECT_TRUE(storedProfile().promoCode.empty());
    // The status line appears even though the status is 200, because the outcome is an internal
    // error; the warning after it gives the actual reason.
    ASSERT_EQ(capture.lines().size(), 2u);
    EXPECT_EQ(capture.lines()[0].level, LogLevel::Info);
    EXPECT_EQ(capture.lines()[0].text, "registerUsername() -> httpStatusCode: 200");
    EXPECT_EQ(capture.lines()[1].level, LogLevel::Warning);
    EXPECT_EQ(capture.lines()[1].text, "Unusable promotion code in the registration answer");
  }
}

TEST_F(WebApiClientTest, UploadSendsTheCurrentChaptersAbsoluteFigures) {
  profile().username = "Ann Lee";
  profile().purchasedChapters = {0, 2};
  profile().currentChapterId = 2;
  // The arguments are chapter id, runs, best score and total, which become chapterId, newRespawns,
  // newScore and newTotalScore. Chapter 2 sits at index 1, so the record has to be found by its id
  // and not by its position.
  profile().chapterPlayerData = {ChapterPlayerData(0, 9, 10, 50), ChapterPlayerData(2, 5, 80, 300)};
  client->uploadCurrentChapterPLayerData();
  // The fake lists a request as soon as it is sent, so no poll is needed before looking at the
  // URLs.
  EXPECT_EQ(http.requestedUrls(),
            std::vector<std::string>{
                std::string(api) +
                "/v2/updateData?username=Ann%20Lee&newScore=80&newTotalScore=300&newRespawns=5&chapterId=2"});
}

TEST_F(WebApiClientTest, SaveCurrentGameUploadsTheRecordAfterTheRun) {
  profile().username = "ann";
  client->saveCurrentGame(37);  // the new record starts at 1 run, so it reads 2 runs now
  // With no earlier record, one run of 37 is both the best score and the total.
  EXPECT_EQ(
      http.requestedUrls(),
      std::vector<std::string>{std::string(api) +
                               "/v2/updateData?username=ann&newScore=37&newTotalScore=37&newRespawns=2&chapterId=0"});
}

TEST_F(WebApiClientTest, UploadWarnsOnlyWhenNotAnswered200) {
  profile().username = "ann";
  profile().chapterPlayerData = {ChapterPlayerData(0, 1, 4, 4)};
  // Answers are matched by the full URL, so this must spell out exactly the figures of the record
  // above: 1 run, best 4, total 4.
  const std::string url =
      std::string(api) + "/v2/updateData?username=ann&newScore=4&newTotalScore=4&newRespawns=1&chapterId=0";

  http.respond(url, {200, "", ""});
  client->uploadCurrentChapterPLayerData();
  complete();
  EXPECT_TRUE(capture.lines().empty());

  // The three fields are status, error text and body. The warning quotes the error text "HTTP
  // 400"; the body "bad value" does not appear in it.
  http.respond(url, {400, "HTTP 400", "bad value"});
  client->uploadCurrentChapterPLayerData();
  complete();
  // The capture was not cleared in between; a single line is right because the upload answered
  // with 200 logged nothing.
  ASSERT_EQ(capture.lines().size(), 1u);
  EXPECT_EQ(capture.lines()[0].level, LogLevel::Warning);
  EXPECT_EQ(capture.lines()[0].text, "uploadPlayerData() -> httpStatusCode: 400: HTTP 400");
}

TEST_F(WebApiClientTest, UploadOfAChapterWithoutRecordIsSkippedWithAWarning) {
  profile().currentChapterId = 1;  // not owned, so no record is created
  client->uploadCurrentChapterPLayerData();
  EXPECT_TRUE(http.requestedUrls().empty());
  EXPECT_TRUE(capture.containsPrefix(LogLevel::Warning, "uploadPlayerData() -> "));
}

TEST_F(WebApiClientTest, NumberRepliesNeedStatus200AndAWholeDecimalBody) {
  struct Case {
    HttpResponse answer;
    WebResponse expected;
    int value;
  };
  // The status decides first: 404 with the readable body "7" still fails. After that the whole
  // body must be a number that fits an int. Reading just the leading digits would turn "3 " and
  // "3.5" into 3 and "0x10" into 0, and the last body is too large for 32 bits. "0" succeeds, so
  // callers must not take 0 for a failure.
  const Case cases[] = {
      {{200, "", "3"}, WebResponse::SUCCESS, 3},
      {{200, "", "0"}, WebResponse::SUCCESS, 0},
      {{404, "", "7"}, WebResponse::INTERNAL_ERROR, -1},
      {{500, "", ""}, WebResponse::INTERNAL_ERROR, -1},
      {{0, "no answer", ""}, WebResponse::INTERNAL_ERROR, -1},
      {{200, "", ""}, WebResponse::INTERNAL_ERROR, -1},
      {{200, "", "three"}, WebResponse::INTERNAL_ERROR, -1},
      {{200, "", "3 "}, WebResponse::INTERNAL_ERROR, -1},
      {{200, "", "3.5"}, WebResponse::INTERNAL_ERROR, -1},
      {{200, "", "0x10"}, WebResponse::INTERNAL_ERROR, -1},
      {{200, "", "99999999999999"}, WebResponse::INTERNAL_ERROR, -1},
  };
  profile().username = "ann";
  profile().currentChapterId = 2;
  const std::string rewardUrl = std::string(api) + "/checkReward?username=ann";
  const std::string rankUrl = std::string(api) + "/getPlayerRank?username=ann&chapterId=2";
  for (const Case& c : cases) {
    // The quotes make an empty body or a trailing space visible in a failure message.
    const std::string label = std::to_string(c.answer.statusCode) + " '" + c.answer.body + "'";
    http.respond(rewardUrl, c.answer);
    http.respond(rankUrl, c.answer);
    Calls<int> reward;
    Calls<int> rank;
    // Both calls follow the same rules for number replies, so each case runs through both and one
    // complete() delivers the two answers.
    client->checkPromoReward(recordValue(reward));
    client->getPlayerRankData(recordValue(rank));
    complete();
    for (const Calls<int>* calls : {&reward, &rank}) {
      EXPECT_EQ(calls->count, 1) << label;
      EXPECT_EQ(calls->response, c.expected) << label;
      EXPECT_EQ(calls->value, c.value) << label;
    }
  }
}

TEST_F(WebApiClientTest, RewardCheckWarnsWithTheStatus) {
  profile().username = "ann";
  http.respond(std::string(api) + "/checkReward?username=ann", {404, "", "unknown"});
  client->checkPromoReward([](WebResponse, int) {});
  complete();
  ASSERT_EQ(capture.lines().size(), 1u);
  EXPECT_EQ(capture.lines()[0].level, LogLevel::Warning);
  // Just the presence of the status is checked, so the wording of the warning may change.
  EXPECT_NE(capture.lines()[0].text.find("404"), std::string::npos) << capture.lines()[0].text;
}

TEST_F(WebApiClientTest, RedemptionOutcomeByStatus) {
  struct Case {
    long status;
    WebResponse expected;
    bool redeemed;
    const char* warning;
  };
  // 421 gives INVALID_DATA without a warning, while 500 and a missing answer (0) both warn. The
  // 200 case must stay last: it sets flags on the shared profile that nothing resets, and a
  // failing case after it would find them already true.
  const Case cases[] = {
      {421, WebResponse::INVALID_DATA, false, nullptr},
      {500, WebResponse::INTERNAL_ERROR, false, "checkPromotionCode() httpStatusCode: 500"},
      {0, WebResponse::INTERNAL_ERROR, false, "checkPromotionCode() httpStatusCode: 0"},
      {200, WebResponse::SUCCESS, true, nullptr},
  };
  const std::string url = std::string(api) + "/usePromocode?promocode=ABCDEF";
  for (const Case& c : cases) {
    capture.clear();
    http.respond(url, {c.status, "", ""});
    int calls = 0;
    client->usePromotionCode("ABCDEF", [&](WebResponse response) {
      ++calls;
      EXPECT_EQ(response, c.expected);
      // The profile change is saved before the callback sees it.
      EXPECT_EQ(profile().hasEnteredPromotion, c.redeemed);
      EXPECT_EQ(profile().hasNewUnlock, c.redeemed);
      EXPECT_EQ(storedProfile().hasEnteredPromotion, c.redeemed);
      EXPECT_EQ(storedProfile().hasNewUnlock, c.redeemed);
    });
    complete();
    // Guards the expectations inside the callback, which would not run at all if the callback were
    // never invoked.
    EXPECT_EQ(calls, 1) << c.status;
    if (c.warning) {
      ASSERT_EQ(capture.lines().size(), 1u);
      EXPECT_EQ(capture.lines()[0].level, LogLevel::Warning);
      EXPECT_EQ(capture.lines()[0].text, c.warning);
    } else {
      EXPECT_TRUE(capture.lines().empty()) << c.status;
    }
  }
}

TEST_F(WebApiClientTest, PlayerTextIsPercentEncodedSoItCannotAddQueryMembers) {
  // Sent as it is, this name would give the rank request a second chapterId member. Encoding turns
  // & into %26, = into %3D and the space into %20, so the server gets it back as one value.
  profile().username = "a&chapterId=9 b";
  client->registerUsername("Ann Lee", [](WebResponse) {});
  client->usePromotionCode("AB&promocode=X", [](WebResponse) {});
  client->checkPromoReward([](WebResponse, int) {});
  client->getPlayerRankData([](WebResponse, int) {});
  const std::string name = "a%26chapterId%3D9%20b";
  // Nothing is polled before this check, so no reply can change the profile's name between the
  // calls. The first URL carries the name passed in, while the last two carry the profile's.
  EXPECT_EQ(http.requestedUrls(), (std::vector<std::string>{
                                      std::string(api) + "/register?username=Ann%20Lee",
                                      std::string(api) + "/usePromocode?promocode=AB%26promocode%3DX",
                                      std::string(api) + "/checkReward?username=" + name,
                                      std::string(api) + "/getPlayerRank?username=" + name + "&chapterId=0",
                                  }));
}

TEST_F(WebApiClientTest, ScoreboardPassesOnWhateverTextCameBack) {
  profile().currentChapterId = 1;
  const std::string url = std::string(api) + "/v2/getScoreboard/1";
  struct Case {
    std::optional<HttpResponse> answer;
    std::string text;
  };
  // The status plays no part here: a 500 hands on its body with SUCCESS, and no answer becomes the
  // empty text with SUCCESS. Callers therefore learn of a bad board when they read the text;
  // RankWrapper::fromScoreboardText throws on such bodies.
  const Case cases[] = {
      {HttpResponse{200, "", "[]"}, "[]"},
      {HttpResponse{200, "", R"([{"rank":1,"username":"a","highscore":3}])"},
       R"([{"rank":1,"username":"a","highscore":3}])"},
      {HttpResponse{500, "", "broken"}, "broken"},
      {std::nullopt, ""},
  };
  for (const Case& c : cases) {
    if (c.answer) {
      http.respond(url, *c.answer);
    } else {
      http.respondNoAnswer(url);
    }
    Calls<std::string> calls;
    client->getScoreboardData(recordValue(calls));
    complete();
    EXPECT_EQ(calls.count, 1);
    EXPECT_EQ(calls.response, WebResponse::SUCCESS);
    EXPECT_EQ(calls.value, c.text);
  }
}

TEST_F(WebApiClientTest, ScoreboardAndRankAreSentEvenOffline) {
  offline();
  profile().username = "ann";
  Calls<std::string> board;
  Calls<int> rank;
  client->getScoreboardData(recordValue(board));
  client->getPlayerRankData(recordValue(rank));
  // Unlike registration, redemption and the reward check, these two do not answer inside the call
  // when offline.
  EXPECT_EQ(board.count + rank.count, 0);
  complete();  // unanswered, as offline requests are
  EXPECT_EQ(http.requestedUrls(),
            (std::vector<std::string>{std::string(api) + "/v2/getScoreboard/0",
                                      std::string(api) + "/getPlayerRank?username=ann&chapterId=0"}));
  EXPECT_EQ(board.count, 1);
  // The same missing answer ends differently for the two calls: the scoreboard reports SUCCESS
  // with empty text, the rank an internal error with -1.
  EXPECT_EQ(board.response, WebResponse::SUCCESS);
  EXPECT_EQ(board.value, "");
  EXPECT_EQ(rank.count, 1);
  EXPECT_EQ(rank.response, WebResponse::INTERNAL_ERROR);
  EXPECT_EQ(rank.value, -1);
  EXPECT_FALSE(capture.contains("No connection"));
}

TEST_F(WebApiClientTest, RepliesAfterTheStoreHasGoneTouchNothing) {
  http.respond(std::string(api) + "/register?username=ann", {200, "", "K7QX2M"});
  http.respond(std::string(api) + "/usePromocode?promocode=ABCDEF", {200, "", ""});
  http.respond(std::string(api) + "/v2/getScoreboard/0", {200, "", "[]"});
  // The upload further down needs a record for chapter 0; without one it would be skipped and
  // there would be no request to answer.
  profile().chapterPlayerData = {ChapterPlayerData(0, 1, 4, 4)};
  int calls = 0;
  client->registerUsername("ann", [&](WebResponse) { ++calls; });
  client->usePromotionCode("ABCDEF", [&](WebResponse) { ++calls; });
  client->getScoreboardData([&](WebResponse, const std::string&) { ++calls; });
  client->uploadCurrentChapterPLayerData();  // unanswered: its warning still reaches the log
  // Taken before the client goes, so a registration or redemption reply that still wrote to the
  // store would show up as a difference.
  const std::string storedBefore = preferences.getString("playerData").value_or("");
  // All four requests are still in flight at this point. Their replies arrive in complete(), when
  // the client no longer exists, so a completion must not use it or invoke the caller's callback.
  client.reset();
  complete();
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(preferences.getString("playerData").value_or(""), storedBefore);
  // No answer was set for the upload's URL, hence the status 0.
  EXPECT_TRUE(capture.containsPrefix(LogLevel::Warning, "uploadPlayerData() -> httpStatusCode: 0: "));
}

}  // namespace
}  // namespace zr
