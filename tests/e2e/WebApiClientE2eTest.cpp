/*
 * Drives the web client against a real server process over loopback HTTP. A test creates one or
 * more players, starts a request through a fixture helper, polls the shared HTTP client until
 * nothing is pending and then inspects what the callback delivered. The players share the server,
 * client, settings and reachability but have their own preferences, so one player's uploads and
 * codes can be seen by another only through the server. Switching reachability off or stopping the
 * server gives the two kinds of failure.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "ServerProcess.h"
#include "data/GameSettings.h"
#include "net/RankWrapper.h"
#include "net/WebApiClient.h"
#include "platform/core/Log.h"
#include "platform/device/FakeReachability.h"
#include "platform/http/CurlHttpClient.h"
#include "platform/prefs/MemoryPreferenceStore.h"

namespace zr {
namespace {

// The smallest catalog used here: one chapter with one level, one player and one jetpack.
DataContainerTemplate oneChapter() {
  DataContainerTemplate catalog;
  ChapterTemplate chapter;
  chapter.levels.resize(1);
  catalog.chapters.push_back(chapter);
  catalog.players.resize(1);
  catalog.jetpacks.resize(1);
  return catalog;
}

// One player's device: its own profile store on a shared HTTP client and server.
struct Player {
  // init() runs in the constructor, so a test can use the store as soon as newPlayer() returns.
  Player(Log& log, const DataContainerTemplate& catalog, HttpClient& http, const Reachability& reachability,
         const GameSettings& settings)
      : store(log, preferences, catalog, http, reachability, settings) {
    store.init();
  }
  // Declared before store, because members are built in declaration order and the store's
  // constructor is handed these preferences. They also outlive the store on destruction.
  MemoryPreferenceStore preferences;
  WebApiClient store;
};

// What a callback delivered, and how often.
struct Outcome {
  int calls = 0;
  // No test expects MISSING_DATA, so a callback that did not run cannot pass for a real answer.
  WebResponse response = WebResponse::MISSING_DATA;
  int number = 0;
  std::string text;
};

class WebApiClientE2eTest : public ::testing::Test {
 protected:
  // Member initialisers run before this body, so the server is already started and its address
  // known. The address has to be set before a player is created from these settings.
  WebApiClientE2eTest() { settings.apiUrl = server->url(); }

  std::unique_ptr<Player> newPlayer() { return std::make_unique<Player>(log, catalog, http, reachability, settings); }

  // Polls the HTTP client, as the frame loop does, until done() holds or the deadline passes.
  bool pollUntil(const std::function<bool()>& done) {
    // The steady clock is not moved by changes to the system time, so the 15 seconds are real
    // waiting time.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    // The condition is tested before the first poll, so a request that was answered on the spot
    // needs no polling at all.
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      http.poll();
    }
    return true;
  }
  void finishAll() {
    // A failed assertion in here returns from finishAll() only; the calling helper carries on.
    ASSERT_TRUE(pollUntil([this] { return http.pendingCount() == 0; }));
  }

  // The callback writes into a local by reference, so the request has to finish before the
  // function returns. The other helpers below follow the same pattern.
  Outcome registerName(Player& player, const std::string& name) {
    Outcome out;
    player.store.registerUsername(name, [&out](WebResponse response) {
      ++out.calls;
      out.response = response;
    });
    finishAll();
    return out;
  }
  Outcome redeem(Player& player, const std::string& code) {
    Outcome out;
    player.store.usePromotionCode(code, [&out](WebResponse response) {
      ++out.calls;
      out.response = response;
    });
    finishAll();
    return out;
  }
  Outcome reward(Player& player) {
    Outcome out;
    player.store.checkPromoReward([&out](WebResponse response, int count) {
      ++out.calls;
      out.response = response;
      out.number = count;
    });
    finishAll();
    return out;
  }
  Outcome rank(Player& player) {
    Outcome out;
    player.store.getPlayerRankData([&out](WebResponse response, int position) {
      ++out.calls;
      out.response = response;
      out.number = position;
    });
    finishAll();
    return out;
  }
  Outcome scoreboard(Player& player) {
    Outcome out;
    player.store.getScoreboardData([&out](WebResponse response, const std::string& body) {
      ++out.calls;
      // The response and the body go into separate fields because a SUCCESS can come with an empty
      // body, as the test with the stopped server shows.
      out.response = response;
      out.text = body;
    });
    finishAll();
    return out;
  }

  // The in-memory database gives each test a server without names or scores. Being declared first,
  // the server is destroyed last, after the HTTP client that talks to it.
  std::unique_ptr<test::ServerProcess> server =
      std::make_unique<test::ServerProcess>(ZR_SERVER_BINARY, std::vector<std::string>{"--db", ":memory:"});
  Log log;
  LogCapture capture{log};
  DataContainerTemplate catalog = oneChapter();
  CurlHttpClient http;
  FakeReachability reachability;
  GameSettings settings;
};

TEST_F(WebApiClientE2eTest, RegistrationStoresNameAndCodeAndATakenNameIsRefused) {
  auto ann = newPlayer();
  const Outcome first = registerName(*ann, "Ann Lee");
  EXPECT_EQ(first.calls, 1);
  EXPECT_EQ(first.response, WebResponse::SUCCESS);
  EXPECT_EQ(ann->store.playerData->username, "Ann Lee");
  EXPECT_EQ(ann->store.playerData->promoCode.size(), 6u) << ann->store.playerData->promoCode;

  auto other = newPlayer();
  const Outcome taken = registerName(*other, "ann lee");  // names are unique regardless of case
  EXPECT_EQ(taken.calls, 1);
  EXPECT_EQ(taken.response, WebResponse::USERNAME_ALREADY_EXISTS);
  // The refused name must not reach the local profile either.
  EXPECT_TRUE(other->store.playerData->username.empty());
}

TEST_F(WebApiClientE2eTest, UploadedRunsShowOnTheScoreboardAndInTheRank) {
  auto ann = newPlayer();
  auto bo = newPlayer();
  ASSERT_EQ(registerName(*ann, "Ann Lee").response, WebResponse::SUCCESS);
  ASSERT_EQ(registerName(*bo, "bo").response, WebResponse::SUCCESS);
  ann->store.saveCurrentGame(37);
  // A lower score after a higher one: the board below must still show 37, the best, and not the
  // latest.
  ann->store.saveCurrentGame(20);
  bo->store.saveCurrentGame(50);
  finishAll();
  // The uploads have no callback here, so the log is where a refusal would show.
  EXPECT_FALSE(capture.containsPrefix(LogLevel::Warning, "uploadPlayerData()")) << "an upload was refused";

  const Outcome board = scoreboard(*ann);
  EXPECT_EQ(board.calls, 1);
  EXPECT_EQ(board.response, WebResponse::SUCCESS);
  // The higher score comes first, so bo with 50 has rank 1 and Ann Lee with 37 has rank 2.
  EXPECT_EQ(RankWrapper::fromScoreboardText(board.text, log).ranks,
            (std::vector<std::optional<Rank>>{Rank{1, "bo", 50}, Rank{2, "Ann Lee", 37}}));

  const Outcome annRank = rank(*ann);
  EXPECT_EQ(annRank.calls, 1);
  EXPECT_EQ(annRank.response, WebResponse::SUCCESS);
  EXPECT_EQ(annRank.number, 2);
  EXPECT_EQ(rank(*bo).number, 1);
}

TEST_F(WebApiClientE2eTest, RankOfAPlayerWithoutRecordIsAnError) {
  auto ann = newPlayer();
  ASSERT_EQ(registerName(*ann, "ann").response, WebResponse::SUCCESS);
  // Registered but without a finished run. The server is reachable, so the error stands for a
  // missing record and -1 for the missing position.
  const Outcome none = rank(*ann);
  EXPECT_EQ(none.calls, 1);
  EXPECT_EQ(none.response, WebResponse::INTERNAL_ERROR);
  EXPECT_EQ(none.number, -1);
  EXPECT_EQ(scoreboard(*ann).text, "[]");
}

TEST_F(WebApiClientE2eTest, RedemptionCountsForTheCodesOwnerAndAnUnknownCodeIsInvalid) {
  auto ann = newPlayer();
  auto bo = newPlayer();
  ASSERT_EQ(registerName(*ann, "ann").response, WebResponse::SUCCESS);
  ASSERT_EQ(registerName(*bo, "bo").response, WebResponse::SUCCESS);
  // A baseline of 0, so the 1 further down can be put down to the single redemption in between.
  const Outcome before = reward(*ann);
  EXPECT_EQ(before.response, WebResponse::SUCCESS);
  EXPECT_EQ(before.number, 0);

  // The code comes from Ann's stored profile, which her registration filled in.
  const Outcome used = redeem(*bo, ann->store.playerData->promoCode);
  EXPECT_EQ(used.calls, 1);
  EXPECT_EQ(used.response, WebResponse::SUCCESS);
  EXPECT_TRUE(bo->store.playerData->hasEnteredPromotion);
  EXPECT_TRUE(bo->store.playerData->hasNewUnlock);

  const Outcome after = reward(*ann);
  EXPECT_EQ(after.calls, 1);
  EXPECT_EQ(after.response, WebResponse::SUCCESS);
  EXPECT_EQ(after.number, 1);

  auto cy = newPlayer();
  // Has the same six-character length as a real code.
  const Outcome unknown = redeem(*cy, "ZZZZZZ");
  EXPECT_EQ(unknown.calls, 1);
  EXPECT_EQ(unknown.response, WebResponse::INVALID_DATA);
  EXPECT_FALSE(cy->store.playerData->hasEnteredPromotion);
}

TEST_F(WebApiClientE2eTest, WithoutAConnectionNothingIsSentExceptScoreboardAndRank) {
  auto ann = newPlayer();
  // Done while still online, so Ann has a name and a code before the connection goes.
  ASSERT_EQ(registerName(*ann, "ann").response, WebResponse::SUCCESS);
  reachability.set(NetworkReachability::NotReachable);
  // Drops what was logged so far, so the count of four below covers the offline calls only.
  capture.clear();

  auto bo = newPlayer();
  Outcome registered;
  // Called directly and not through registerName(), whose polling would hide whether the callback
  // came inside the call.
  bo->store.registerUsername("bo", [&registered](WebResponse response) {
    ++registered.calls;
    registered.response = response;
  });
  EXPECT_EQ(registered.calls, 1);  // at once, inside the call
  EXPECT_EQ(registered.response, WebResponse::NO_CONNECTION);
  EXPECT_EQ(http.pendingCount(), 0);

  EXPECT_EQ(redeem(*bo, ann->store.playerData->promoCode).response, WebResponse::NO_CONNECTION);
  const Outcome offlineReward = reward(*ann);
  EXPECT_EQ(offlineReward.response, WebResponse::NO_CONNECTION);
  EXPECT_EQ(offlineReward.number, -1);
  ann->store.saveCurrentGame(12);
  EXPECT_EQ(http.pendingCount(), 0);
  EXPECT_TRUE(capture.contains("No connection cannot upload PlayerData"));
  // One each for the registration, the redemption, the reward check and the upload.
  EXPECT_EQ(capture.count("No connection"), 4);
  EXPECT_FALSE(bo->store.playerData->hasEnteredPromotion);

  // Neither is checked, so both still reach the loopback server; the offline run was not uploaded.
  EXPECT_EQ(scoreboard(*ann).text, "[]");
  // INTERNAL_ERROR and not NO_CONNECTION: the request went out, and the server holds no record for
  // Ann.
  EXPECT_EQ(rank(*ann).response, WebResponse::INTERNAL_ERROR);

  // Back online, the next upload carries the offline run too.
  reachability.set(NetworkReachability::ReachableViaCarrierDataNetwork);
  // 30 beats the 12 saved offline, so the board then shows a single entry with 30.
  ann->store.saveCurrentGame(30);
  finishAll();
  EXPECT_EQ(RankWrapper::fromScoreboardText(scoreboard(*ann).text, log).ranks,
            (std::vector<std::optional<Rank>>{Rank{1, "ann", 30}}));
}

TEST_F(WebApiClientE2eTest, AServerThatIsGoneGivesEmptyScoreboardTextAndErrors) {
  auto ann = newPlayer();
  ASSERT_EQ(registerName(*ann, "ann").response, WebResponse::SUCCESS);
  server->stop();

  const Outcome board = scoreboard(*ann);
  EXPECT_EQ(board.calls, 1);
  // The scoreboard reports SUCCESS even when no answer came, so a caller has to look at the text
  // as well. Parsing the empty text throws, as checked below.
  EXPECT_EQ(board.response, WebResponse::SUCCESS);
  EXPECT_EQ(board.text, "");
  EXPECT_THROW(RankWrapper::fromScoreboardText(board.text, log), nlohmann::json::exception);

  const Outcome noRank = rank(*ann);
  EXPECT_EQ(noRank.response, WebResponse::INTERNAL_ERROR);
  EXPECT_EQ(noRank.number, -1);
  // The temporary player lives until the end of the full expression, which is long enough for
  // registerName() to finish its request.
  EXPECT_EQ(registerName(*newPlayer(), "bo").response, WebResponse::INTERNAL_ERROR);
  // Status 0 means that no HTTP response arrived at all.
  EXPECT_TRUE(capture.contains("registerUsername() -> httpStatusCode: 0"));
}

}  // namespace
}  // namespace zr
