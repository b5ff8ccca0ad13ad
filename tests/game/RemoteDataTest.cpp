#include <gtest/gtest.h>

#include "game/RemoteData.h"
#include "support/TestServices.h"

namespace zr {
namespace {

class RemoteDataTest : public testing::Test {
 protected:
  TestServices env;
};

TEST_F(RemoteDataTest, FollowsTheRemoteCadenceAndKeepsTheLastGoodOneForValuesBelowOne) {
  RemoteData remote(env.reachability, env.remoteSettings, env.log);
  EXPECT_EQ(remote.adsModoloCount, 12);
  struct Step {
    int remoteValue;
    int expected;
    bool warns;
  };
  for (const Step step : {Step{5, 5, false}, Step{0, 5, true}, Step{-3, 5, true}, Step{1, 1, false}}) {
    SCOPED_TRACE(step.remoteValue);
    env.logs.clear();
    env.remoteSettings.setValues({{"adsModoloCount", step.remoteValue}});
    EXPECT_EQ(remote.adsModoloCount, step.expected);
    EXPECT_EQ(env.logs.containsPrefix(LogLevel::Warning, "Remote adsModoloCount"), step.warns);
  }
}

TEST_F(RemoteDataTest, AMissingSettingMeansTheDefault) {
  RemoteData remote(env.reachability, env.remoteSettings, env.log);
  env.remoteSettings.setValues({{"adsModoloCount", 4}});
  env.remoteSettings.setValues({});
  EXPECT_EQ(remote.adsModoloCount, 12);
}

TEST_F(RemoteDataTest, OfflineAtCreationItNeverListens) {
  env.reachability.set(NetworkReachability::NotReachable);
  RemoteData remote(env.reachability, env.remoteSettings, env.log);
  env.reachability.set(NetworkReachability::ReachableViaLocalAreaNetwork);
  env.remoteSettings.setValues({{"adsModoloCount", 3}});
  EXPECT_EQ(remote.adsModoloCount, 12);
}

TEST_F(RemoteDataTest, AGoneHolderIsNoLongerNotified) {
  { RemoteData remote(env.reachability, env.remoteSettings, env.log); }
  env.remoteSettings.setValues({{"adsModoloCount", 0}});  // would warn through a dangling holder
  EXPECT_FALSE(env.logs.containsPrefix(LogLevel::Warning, "Remote adsModoloCount"));
}

}  // namespace
}  // namespace zr
