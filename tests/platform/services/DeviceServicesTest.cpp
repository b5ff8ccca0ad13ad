/*
 * Tests the desktop versions of the device services together with the remote settings fetched over
 * HTTP. Network answers come from FakeHttpClient and connectivity from FakeReachability, so each
 * settings test scripts a response, calls fetch and then polls to deliver it. Refusals are checked
 * through the captured log as well as the resulting state. Ads and notes depend on time, which the
 * tests set or pass in directly.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/device/DesktopAdService.h"
#include "platform/device/DesktopBrowserService.h"
#include "platform/device/DesktopReachability.h"
#include "platform/device/DesktopShareService.h"
#include "platform/device/FakeReachability.h"
#include "platform/device/HttpRemoteSettings.h"
#include "platform/http/FakeHttpClient.h"

namespace zr {
namespace {

TEST(DesktopReachabilityTest, OverrideWinsOverTheInterfaces) {
  DesktopReachability reachability;
  // What is detected depends on the machine, so it is kept as the reference for the check after
  // the override is removed.
  const NetworkReachability detected = reachability.reachability();
  EXPECT_NE(detected, NetworkReachability::ReachableViaCarrierDataNetwork) << "a desktop has no carrier data";
  for (const auto forced : {NetworkReachability::NotReachable, NetworkReachability::ReachableViaLocalAreaNetwork}) {
    reachability.setOverride(forced);
    EXPECT_EQ(reachability.reachability(), forced);
  }
  // An empty optional lifts the override and returns to detection; it does not force a state.
  reachability.setOverride(std::nullopt);
  EXPECT_EQ(reachability.reachability(), detected);
  EXPECT_EQ(DesktopReachability(NetworkReachability::NotReachable).reachability(), NetworkReachability::NotReachable);
}

class HttpRemoteSettingsTest : public ::testing::Test {
 protected:
  static constexpr const char* address = "http://api.test/settings";

  HttpRemoteSettingsTest() {
    // Counts notifications, which lets tests tell an accepted answer from one that was dropped.
    settings.subscribe([this] { ++notifications; });
  }

  // One fetch answered with response.
  void fetchAnswering(HttpResponse response) {
    http.respond(address, std::move(response));
    settings.fetch();
    http.poll();
  }

  Log log;
  LogCapture captured{log};
  FakeHttpClient http;
  FakeReachability reachability;
  // Declared after the log, client and reachability it is built from, so it is also destroyed
  // before them.
  HttpRemoteSettings settings{log, http, reachability, address};
  int notifications = 0;
};

TEST_F(HttpRemoteSettingsTest, GoodAnswerStoresIntegersAndNotifies) {
  EXPECT_EQ(settings.getInt("adsModoloCount", 12), 12);
  // Covers a negative number and 2147483647, the largest 32-bit signed integer, which must still
  // be accepted.
  fetchAnswering({200, "", R"({"adsModoloCount": 5, "negative": -3, "big": 2147483647})"});
  EXPECT_EQ(settings.getInt("adsModoloCount", 12), 5);
  EXPECT_EQ(settings.getInt("negative", 0), -3);
  EXPECT_EQ(settings.getInt("big", 0), 2147483647);
  EXPECT_FALSE(settings.hasKey("missing"));
  EXPECT_EQ(notifications, 1);
  EXPECT_EQ(http.requestedUrls(), std::vector<std::string>{address});

  // A later answer replaces the whole set.
  fetchAnswering({200, "", R"({"other": 1})"});
  EXPECT_FALSE(settings.hasKey("adsModoloCount"));
  EXPECT_EQ(notifications, 2);
}

TEST_F(HttpRemoteSettingsTest, NonIntegerEntriesAreSkippedWithAWarning) {
  // The string "5" is not converted and 2.5 is not rounded. 4294967296 is 2^32, which would wrap
  // to 0 if it were cut down to 32 bits. The valid entry beside them is still stored.
  fetchAnswering({200, "", R"({"a": 1, "text": "5", "real": 2.5, "huge": 4294967296, "tiny": -4294967296})"});
  EXPECT_EQ(settings.getInt("a", 0), 1);
  for (const char* key : {"text", "real", "huge", "tiny"}) {
    EXPECT_FALSE(settings.hasKey(key)) << key;
    EXPECT_TRUE(captured.contains("Remote setting \"" + std::string(key) + "\" ignored: not an integer")) << key;
  }
}

TEST_F(HttpRemoteSettingsTest, BadAnswersKeepTheValuesAndNotifyNothing) {
  // Stores 5 first. The later checks pass 12 as the default, so a result of 12 would mean that a
  // bad answer had wiped the value.
  fetchAnswering({200, "", R"({"adsModoloCount": 5})"});
  ASSERT_EQ(notifications, 1);
  struct Case {
    const char* name;
    HttpResponse response;
  };
  // The server error carries a well-formed body with 7, so the status has to be honoured even when
  // the JSON could be read.
  const std::vector<Case> cases = {
      {"malformed JSON", {200, "", "{\"adsModoloCount\": "}},
      {"not an object", {200, "", "[1, 2]"}},
      {"empty body", {200, "", ""}},
      {"server error", {500, "", R"({"adsModoloCount": 7})"}},
      {"not found", {404, "", "not found"}},
      {"no answer", {0, "Could not connect", ""}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this, a warning left from an earlier case would satisfy the check for this one.
    captured.clear();
    fetchAnswering(c.response);
    EXPECT_EQ(settings.getInt("adsModoloCount", 12), 5);
    EXPECT_EQ(notifications, 1);
    EXPECT_TRUE(captured.containsPrefix(LogLevel::Warning, "Remote settings not updated"));
  }
}

TEST_F(HttpRemoteSettingsTest, NoFetchWithoutAddressOfflineOrWhileOneIsInFlight) {
  HttpRemoteSettings unconfigured(log, http, reachability, "");
  unconfigured.fetch();
  EXPECT_TRUE(http.requestedUrls().empty());

  reachability.set(NetworkReachability::NotReachable);
  settings.fetch();
  EXPECT_TRUE(http.requestedUrls().empty());

  // A carrier network counts as online. The first fetch stays in flight because nothing polls, so
  // the second one sends no request.
  reachability.set(NetworkReachability::ReachableViaCarrierDataNetwork);
  settings.fetch();
  settings.fetch();
  EXPECT_EQ(http.requestedUrls().size(), 1u);
}

TEST_F(HttpRemoteSettingsTest, UnsubscribedListenersAreNotCalled) {
  int second = 0;
  const int id = settings.subscribe([&] { ++second; });
  fetchAnswering({200, "", R"({"a": 1})"});
  settings.unsubscribe(id);
  fetchAnswering({200, "", R"({"a": 2})"});
  // The unsubscribed listener saw only the first answer, while the fixture's own listener saw
  // both.
  EXPECT_EQ(second, 1);
  EXPECT_EQ(notifications, 2);
}

TEST(HttpRemoteSettingsLifetimeTest, AnswerAfterDestructionIsIgnored) {
  Log log;
  FakeHttpClient http;
  FakeReachability reachability;
  http.respond("http://api.test/s", {200, "", R"({"a": 1})"});
  {
    // The inner scope destroys the settings between the request and its answer, while the client
    // still holds the pending request.
    HttpRemoteSettings settings(log, http, reachability, "http://api.test/s");
    settings.fetch();
  }
  http.poll();  // must not touch the destroyed object (the sanitizer build checks)
  EXPECT_EQ(http.pendingCount(), 0);
}

// Showing an ad before initialize is refused with a warning. Shown at 10.0, the ad can be closed
// from 12.0 on, a delay of two seconds with the limit included. Once it is closed, canClose is
// false however late the time, because nothing is showing.
TEST(DesktopAdServiceTest, ShowsOnlyWhenInitialisedAndClosesAfterTheDelay) {
  Log log;
  LogCapture captured(log);
  Time time;
  DesktopAdService ads(log, time);
  EXPECT_FALSE(ads.isReady("gameOver"));
  ads.show("gameOver");
  EXPECT_FALSE(ads.isShowing());
  EXPECT_TRUE(captured.containsPrefix(LogLevel::Warning, "Ad \"gameOver\" not shown"));

  ads.initialize("1234567", true);
  EXPECT_TRUE(ads.isReady("gameOver"));
  time.time = 10.0f;
  ads.show("gameOver");
  EXPECT_TRUE(ads.isShowing());
  EXPECT_EQ(ads.shownPlacement(), "gameOver");
  EXPECT_FLOAT_EQ(ads.shownAt(), 10.0f);
  EXPECT_FALSE(ads.canClose(11.9f));
  EXPECT_TRUE(ads.canClose(12.0f));
  ads.close();
  EXPECT_FALSE(ads.isShowing());
  EXPECT_FALSE(ads.canClose(20.0f));
  EXPECT_TRUE(captured.contains("Showing ad \"gameOver\""));
}

class SdlVideo : public ::testing::Test {
 protected:
  // SDL's clipboard belongs to its video subsystem, which therefore has to be running during the
  // test.
  void SetUp() override { ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError(); }
  void TearDown() override { SDL_QuitSubSystem(SDL_INIT_VIDEO); }
};

using DesktopShareServiceTest = SdlVideo;

TEST_F(DesktopShareServiceTest, CopiesToClipboardAndPostsANote) {
  Log log;
  LogCapture captured(log);
  Time time;
  time.time = 3.0f;
  DesktopShareService share(log, time);
  EXPECT_FALSE(share.notes().isVisible(3.0f));
  share.shareText("I scored 42! https://example.test");
  // SDL returns an allocated copy that the caller must release with SDL_free.
  char* clipboard = SDL_GetClipboardText();
  EXPECT_STREQ(clipboard, "I scored 42! https://example.test");
  SDL_free(clipboard);
  ASSERT_TRUE(share.notes().last());
  EXPECT_EQ(share.notes().last()->text, "Copied to clipboard");
  EXPECT_FLOAT_EQ(share.notes().last()->postedAt, 3.0f);
  // A note posted at 3.0 is visible for two seconds: still at 4.9, no longer at exactly 5.0.
  EXPECT_TRUE(share.notes().isVisible(4.9f));
  EXPECT_FALSE(share.notes().isVisible(5.0f));
  EXPECT_TRUE(captured.contains("Shared to clipboard: I scored 42! https://example.test"));
}

TEST(DesktopBrowserServiceTest, RefusesAddressesThatAreNotWebPages) {
  Log log;
  LogCapture captured(log);
  DesktopBrowserService browser(log);
  for (const char* url : {"file:///etc/passwd", "javascript:alert(1)", "", "/usr/bin/xterm"}) {
    // Cleared per address so that each one has to produce its own warning.
    captured.clear();
    browser.openUrl(url);
    EXPECT_TRUE(captured.containsPrefix(LogLevel::Warning, "Not opening")) << url;
  }
}

}  // namespace
}  // namespace zr
