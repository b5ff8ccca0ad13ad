#include <gtest/gtest.h>

#include "net/GameUtil.h"
#include "net/RankWrapper.h"
#include "platform/core/Log.h"
#include "platform/device/FakeReachability.h"

namespace zr {
namespace {

TEST(RankWrapperTest, ReadsRowsByMemberNameInArrayOrder) {
  const RankWrapper wrapper = RankWrapper::fromScoreboardText(
      R"([{"username":"Ann Lee","highscore":80,"rank":1},{"rank":2,"username":"bo","highscore":75,"extra":true}])");
  EXPECT_EQ(wrapper.ranks, (std::vector<Rank>{{1, "Ann Lee", 80}, {2, "bo", 75}}));
  EXPECT_TRUE(RankWrapper::fromScoreboardText("[]").ranks.empty());
}

TEST(RankWrapperTest, BodiesThatAreNoScoreboardFailToRead) {
  // The empty text is what an unanswered request delivers; an error page or a row without a
  // member must fail too so the screen shows its parse error.
  for (const char* body :
       {"", "Not Found", "{}", R"([{"rank":1,"username":"a"}])", R"([{"rank":"1","username":"a","highscore":2}])"}) {
    EXPECT_THROW(RankWrapper::fromScoreboardText(body), nlohmann::json::exception) << body;
  }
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
    capture.clear();
    reachability.set(kind);
    EXPECT_EQ(GameUtil::checkConnection(reachability, log), connected);
    EXPECT_EQ(capture.count("No connection"), connected ? 0 : 1);
    EXPECT_EQ(capture.lines().size(), connected ? 0u : 1u);
  }
}

}  // namespace
}  // namespace zr
