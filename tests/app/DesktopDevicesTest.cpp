// The desktop's device services as the application builds them.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "../platform/services/LoopbackHttpServer.h"
#include "../platform/services/TempFolder.h"
#include "app/PlatformDevices.h"
#include "platform/engine/ServiceHost.h"
#include "platform/http/HttpClient.h"

namespace zr {
namespace {

// Under --offline a request to a server that would answer never reaches it: it fails as one
// that got no answer, at the next poll.
TEST(DesktopDevicesTest, OfflineEveryRequestFailsAsWithoutNetworkAndNothingIsSent) {
  LoopbackHttpServer server;
  server.serve("/v2/getScoreboard/0", {200, "[]", 0});
  TempFolder profile;
  const PlatformDeviceOptions options{profile.path(), true, true, ""};
  OverlaySources overlay;
  ServiceHost host([&](ServiceHost& h) { return makePlatformDevices(h, options, overlay); }, profile.path(), 1);
  HttpClient& http = host.services.http;

  int calls = 0;
  HttpResponse answer{200, "", "unset"};
  http.get(server.url("/v2/getScoreboard/0"), [&](const HttpResponse& response) {
    answer = response;
    ++calls;
  });
  // A real request to the loopback server would take a few polls; give it ample time to show.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
  while (std::chrono::steady_clock::now() < deadline) {
    http.poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(answer.statusCode, 0);
  EXPECT_EQ(answer.body, "");
  EXPECT_FALSE(answer.error.empty());
  EXPECT_EQ(http.pendingCount(), 0);
  EXPECT_EQ(server.connectionCount(), 0) << "nothing left the device";
}

// A server that answers later than the request timeout: the request ends on its own, as one
// without an answer, so no dialog is left waiting for it.
TEST(DesktopDevicesTest, RequestsGiveUpAfterTheRequestTimeout) {
  LoopbackHttpServer server;
  server.serve("/register", {200, "late", 800});
  TempFolder profile;
  const PlatformDeviceOptions options{profile.path(), false, true, server.url("/remoteConfig"), 0.2f};
  OverlaySources overlay;
  ServiceHost host([&](ServiceHost& h) { return makePlatformDevices(h, options, overlay); }, profile.path(), 1);
  HttpClient& http = host.services.http;

  int calls = 0;
  HttpResponse answer{200, "", "unset"};
  http.get(server.url("/register"), [&](const HttpResponse& response) {
    answer = response;
    ++calls;
  });
  // Well before the server's answer would come.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(600);
  while (calls == 0 && std::chrono::steady_clock::now() < deadline) {
    http.poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ASSERT_EQ(calls, 1) << "still waiting after 0.6 s";
  EXPECT_EQ(answer.statusCode, 0);
  EXPECT_EQ(answer.body, "");
  EXPECT_FALSE(answer.error.empty());
}

}  // namespace
}  // namespace zr
