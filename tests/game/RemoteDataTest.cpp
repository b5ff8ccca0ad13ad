/*
 * Checks which count a RemoteData holder exposes as remote values arrive, go missing or are
 * refused. Each test sets the network, creates a holder, pushes values through the settings
 * service and reads the count, in places the warnings too. The network has to be set before the
 * holder is created, because its state at that moment decides whether remote values count at all.
 * Without a usable value the count is 12.
 */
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
  // One holder goes through all steps, so their order matters: 0 and -3 both leave the 5 of the
  // first step, and 1 is the lowest value accepted.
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
  // An empty set drops the earlier 4, whereas a value below one would have kept it.
  env.remoteSettings.setValues({});
  EXPECT_EQ(remote.adsModoloCount, 12);
}

// The service fetches once per launch; every later main screen creates its holder after that fetch.
TEST_F(RemoteDataTest, AHolderCreatedOnlineStartsFromTheValueAlreadyFetched) {
  struct Case {
    NetworkReachability network;
    int held;
    int expected;
    bool warns;
  };
  // Offline, the held 3 is passed over without a warning. Online, a held 0 is refused with one,
  // and a new holder has no earlier value to keep, so it stays at 12.
  for (const Case c : {Case{NetworkReachability::ReachableViaLocalAreaNetwork, 3, 3, false},
                       Case{NetworkReachability::ReachableViaCarrierDataNetwork, 7, 7, false},
                       Case{NetworkReachability::NotReachable, 3, 12, false},
                       Case{NetworkReachability::ReachableViaLocalAreaNetwork, 0, 12, true}}) {
    SCOPED_TRACE(c.held);
    env.logs.clear();
    env.reachability.set(NetworkReachability::ReachableViaLocalAreaNetwork);
    env.remoteSettings.setValues({{"adsModoloCount", c.held}});
    // Switched only after the values are in, so the cases differ in the network the holder meets
    // at creation.
    env.reachability.set(c.network);
    const RemoteData remote(env.reachability, env.remoteSettings, env.log);
    EXPECT_EQ(remote.adsModoloCount, c.expected);
    EXPECT_EQ(env.logs.containsPrefix(LogLevel::Warning, "Remote adsModoloCount"), c.warns);
  }
}

TEST_F(RemoteDataTest, OfflineAtCreationItNeverListens) {
  env.reachability.set(NetworkReachability::NotReachable);
  RemoteData remote(env.reachability, env.remoteSettings, env.log);
  // Coming online later makes no difference to a holder created offline: the 3 is ignored.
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
