#include <gtest/gtest.h>

#include <fstream>

#include "CatalogFixture.h"
#include "data/GameSettings.h"
#include "platform/core/Log.h"

namespace zr {
namespace {

class GameSettingsTest : public ::testing::Test {
 protected:
  std::filesystem::path writeFile(const std::string& text) {
    const auto file = std::filesystem::temp_directory_path() /
                      ("zr_settings_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                       ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".json");
    std::ofstream(file) << text;
    files.push_back(file);
    return file;
  }
  void TearDown() override {
    for (const auto& file : files) std::filesystem::remove(file);
  }

  Log log;
  LogCapture capture{log};
  GameSettings settings = GameSettings::defaults();
  std::vector<std::filesystem::path> files;
};

TEST_F(GameSettingsTest, DefaultsComeFromTheBuild) {
  EXPECT_EQ(settings.apiUrl, ZR_TEST_DEFAULT_API_URL);
  EXPECT_FALSE(settings.isDebug);
  EXPECT_FALSE(settings.gameId.empty());
  settings.remoteConfigUrl.clear();
  EXPECT_EQ(settings.remoteConfigAddress(), settings.apiUrl + "/remoteConfig");
}

TEST_F(GameSettingsTest, CommandLineOverrides) {
  EXPECT_TRUE(settings.applyOption("--api-url", "http://127.0.0.1:9000/"));
  EXPECT_EQ(settings.apiUrl, "http://127.0.0.1:9000");  // request paths bring their own "/"
  EXPECT_TRUE(settings.applyOption("--linktree-url", "https://links.example/zephyrun"));
  EXPECT_EQ(settings.linktreeUrl, "https://links.example/zephyrun");
  EXPECT_TRUE(settings.applyOption("--game-id", "1234567"));
  EXPECT_EQ(settings.gameId, "1234567");
  EXPECT_TRUE(settings.applyOption("--debug", "true"));
  EXPECT_TRUE(settings.isDebug);
  EXPECT_FALSE(settings.applyOption("--content", "dir"));
}

TEST_F(GameSettingsTest, RejectsAddressesThatWouldLeakInTheClear) {
  struct Case {
    const char* value;
    bool accepted;
  };
  for (const auto& [value, accepted] :
       {Case{"https://api.zephyrun.example", true}, Case{"http://localhost:8080", true},
        Case{"http://[::1]:8080", true}, Case{"http://api.zephyrun.example", false},
        Case{"http://localhost.evil.example", false}, Case{"ftp://x", false}, Case{"", false},
        // The host is what the address parser finds, not what the text starts with.
        Case{"http://127.0.0.1:1@api.zephyrun.example:8080", false}, Case{"http://localhost@evil.example", false},
        Case{"http://127.0.0.1:8080#@evil.example", false}, Case{"http://127.0.0.1:8080?x=@evil.example", false},
        Case{"https://user:secret@api.zephyrun.example", false}, Case{"http://127.0.0.1.evil.example", false},
        Case{"HTTP://127.0.0.1:8080", true}, Case{"https://", false}}) {
    GameSettings copy = GameSettings::defaults();
    if (accepted) {
      EXPECT_NO_THROW(copy.applyOption("--api-url", value)) << value;
      EXPECT_EQ(copy.apiUrl, value);
    } else {
      EXPECT_THROW(copy.applyOption("--api-url", value), std::invalid_argument) << value;
      EXPECT_EQ(copy.apiUrl, settings.apiUrl) << value;
    }
  }
  EXPECT_THROW(settings.applyOption("--debug", "yes"), std::invalid_argument);
  EXPECT_THROW(settings.applyOption("--game-id", ""), std::invalid_argument);
}

TEST_F(GameSettingsTest, FileOverridesAndWarnsAboutBadMembers) {
  settings.applyFile(writeFile(R"({"apiUrl": "https://api.example", "isDebug": true, "gameId": 7, "colour": "x",
                                   "fernlabUrl": "http://fernlab.example"})"),
                     log);
  EXPECT_EQ(settings.apiUrl, "https://api.example");
  EXPECT_TRUE(settings.isDebug);
  EXPECT_EQ(settings.gameId, GameSettings::defaults().gameId);
  EXPECT_EQ(settings.fernlabUrl, GameSettings::defaults().fernlabUrl);
  const std::string prefix = "Settings file " + files.back().string() + ": ";
  EXPECT_TRUE(capture.contains(prefix + "\"gameId\" must be a string; ignored"));
  EXPECT_TRUE(capture.contains(prefix + "\"colour\" is not a setting; ignored"));
  EXPECT_TRUE(capture.containsPrefix(LogLevel::Warning, prefix + "\"fernlabUrl\" must be an https:// address"));
  EXPECT_EQ(capture.lines().size(), 3u);
}

TEST_F(GameSettingsTest, EveryRequestHasATimeoutThatTheFileCanChange) {
  EXPECT_EQ(settings.requestTimeoutSeconds, 10.0f);
  settings.applyFile(writeFile(R"({"requestTimeoutSeconds": 2.5})"), log);
  EXPECT_EQ(settings.requestTimeoutSeconds, 2.5f);
  for (const char* bad : {R"({"requestTimeoutSeconds": 0})", R"({"requestTimeoutSeconds": -1})",
                          R"({"requestTimeoutSeconds": 301})", R"({"requestTimeoutSeconds": "10"})"}) {
    capture.clear();
    settings.applyFile(writeFile(bad), log);
    EXPECT_EQ(settings.requestTimeoutSeconds, 2.5f) << bad;
    EXPECT_TRUE(capture.containsPrefix(
        LogLevel::Warning,
        "Settings file " + files.back().string() + ": \"requestTimeoutSeconds\" must be a number of seconds"))
        << bad;
  }
}

TEST_F(GameSettingsTest, MissingOrUnreadableFileKeepsTheSettings) {
  settings.applyFile("/nonexistent/zephyrun/settings.json", log);
  EXPECT_TRUE(capture.lines().empty());
  settings.applyFile(writeFile("{not json"), log);
  EXPECT_EQ(settings.apiUrl, GameSettings::defaults().apiUrl);
  EXPECT_EQ(capture.lines().size(), 1u);
}

}  // namespace
}  // namespace zr
