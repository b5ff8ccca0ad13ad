/*
 * Turns scoreboard text into rows and checks what the connection test answers and logs.
 * RankWrapper::fromScoreboardText either yields one optional entry per array element or throws for
 * the whole body, and its warnings go to a Log that a LogCapture reads back.
 * GameUtil::checkConnection is driven by a FakeReachability, so each kind of network can be set
 * directly.
 */
#include <gtest/gtest.h>

#include "net/GameUtil.h"
#include "net/RankWrapper.h"
#include "platform/core/Log.h"
#include "platform/device/FakeReachability.h"

namespace zr {
namespace {

TEST(RankWrapperTest, ReadsRowsByMemberNameInArrayOrder) {
  Log log;
  const RankWrapper wrapper = RankWrapper::fromScoreboardText(
      R"([{"username":"Ann Lee","highscore":80,"rank":1},{"rank":2,"username":"bo","highscore":75,"extra":true}])",
      log);
  // The two rows list their members in different orders and the second has an unknown one, so
  // reading by position would fail here.
  EXPECT_EQ(wrapper.ranks, (std::vector<std::optional<Rank>>{Rank{1, "Ann Lee", 80}, Rank{2, "bo", 75}}));
  // An empty array and null are both a board without rows.
  EXPECT_TRUE(RankWrapper::fromScoreboardText("[]", log).ranks.empty());
  EXPECT_TRUE(RankWrapper::fromScoreboardText("null", log).ranks.empty());
}

TEST(RankWrapperTest, BodiesThatAreNoScoreboardFailToRead) {
  // The empty text is what an unanswered request delivers; an error page must fail too so the
  // screen shows its parse error.
  Log log;
  for (const char* body : {"", "Not Found", "{}", "42", R"("ranks")"})
    EXPECT_THROW(RankWrapper::fromScoreboardText(body, log), nlohmann::json::exception) << body;
}

TEST(RankWrapperTest, AnUnreadableRowIsLeftEmptyInItsPlaceWithAWarning) {
  Log log;
  LogCapture capture{log};
  const RankWrapper wrapper =
      RankWrapper::fromScoreboardText(R"([{"rank":1,"username":"a"},{"rank":2,"username":"b","highscore":5},)"
                                      R"({"rank":"3","username":"c","highscore":2},7])",
                                      log);
  // Row 1 lacks its highscore, row 3 has its rank as text and row 4 is a bare number; each keeps
  // its slot, so the length stays 4.
  EXPECT_EQ(wrapper.ranks,
            (std::vector<std::optional<Rank>>{std::nullopt, Rank{2, "b", 5}, std::nullopt, std::nullopt}));
  EXPECT_EQ(capture.lines().size(), 3u);
  // Places in the warnings count from 1, so index 0 is reported as row 1.
  for (const char* place : {"1", "3", "4"})
    EXPECT_TRUE(capture.containsPrefix(LogLevel::Warning, std::string("Scoreboard row ") + place + " skipped: "))
        << place;
}

TEST(GameUtilTest, AnyConnectionCountsAndNoneIsLogged) {
  Log log;
  LogCapture capture{log};
  FakeReachability reachability;
  const std::pair<NetworkReachability, bool> cases[] = {
      {NetworkReachability::ReachableViaCarrierDataNetwork, true},
      {NetworkReachability::ReachableViaLocalAreaNetwork, true},
      {NetworkReachability::NotReachable, false},
  };
  for (const auto& [kind, connected] : cases) {
    // Without this the lines of earlier cases would add to the counts below.
    capture.clear();
    reachability.set(kind);
    EXPECT_EQ(GameUtil::checkConnection(reachability, log), connected);
    EXPECT_EQ(capture.count("No connection"), connected ? 0 : 1);
    EXPECT_EQ(capture.lines().size(), connected ? 0u : 1u);
  }
}

}  // namespace
}  // namespace zr
