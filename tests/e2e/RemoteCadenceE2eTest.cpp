// The ad cadence from the real zephyrun-server's /remoteConfig, through the remote-settings
// service the application uses, into the main screen's cadence holder.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "ServerProcess.h"
#include "game/RemoteData.h"
#include "platform/core/Log.h"
#include "platform/device/FakeReachability.h"
#include "platform/device/HttpRemoteSettings.h"
#include "platform/http/CurlHttpClient.h"

namespace zr {
namespace {

class RemoteCadenceE2eTest : public testing::Test {
 protected:
  void startServer(const std::vector<std::string>& extraArgs) {
    std::vector<std::string> args{"--db", ":memory:"};
    args.insert(args.end(), extraArgs.begin(), extraArgs.end());
    server = std::make_unique<test::ServerProcess>(ZR_SERVER_BINARY, args);
    remote = std::make_unique<HttpRemoteSettings>(log, http, reachability, server->url() + "/remoteConfig");
  }
  // Fetches as the application does at launch and polls, as the frame loop does, until done.
  void fetch() {
    remote->fetch();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (http.pendingCount() > 0 && std::chrono::steady_clock::now() < deadline) http.poll();
    ASSERT_EQ(http.pendingCount(), 0);
  }

  Log log;
  LogCapture capture{log};
  CurlHttpClient http;
  FakeReachability reachability;
  std::unique_ptr<test::ServerProcess> server;
  std::unique_ptr<HttpRemoteSettings> remote;
};

TEST_F(RemoteCadenceE2eTest, TheServersCadenceReachesHoldersCreatedBeforeAndAfterTheFetch) {
  startServer({"--ads-cadence", "3"});
  const RemoteData listening(reachability, *remote, log);  // the first main screen, still loading
  EXPECT_EQ(listening.adsModoloCount, 12);
  fetch();
  EXPECT_EQ(listening.adsModoloCount, 3);
  const RemoteData later(reachability, *remote, log);  // a main screen after a restart
  EXPECT_EQ(later.adsModoloCount, 3);
  EXPECT_FALSE(capture.containsPrefix(LogLevel::Warning, "Remote"));
}

TEST_F(RemoteCadenceE2eTest, TheServersDefaultIsTwelveAndAnOfflineHolderKeepsTwelve) {
  startServer({});
  fetch();
  EXPECT_EQ(RemoteData(reachability, *remote, log).adsModoloCount, 12);

  startServer({"--ads-cadence", "5"});
  fetch();
  reachability.set(NetworkReachability::NotReachable);
  EXPECT_EQ(RemoteData(reachability, *remote, log).adsModoloCount, 12);
  reachability.set(NetworkReachability::ReachableViaLocalAreaNetwork);
  EXPECT_EQ(RemoteData(reachability, *remote, log).adsModoloCount, 5);
}

}  // namespace
}  // namespace zr
