#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>

#include "data/DataController.h"
#include "platform/core/AllocationCounter.h"
#include "platform/core/Log.h"
#include "platform/prefs/MemoryPreferenceStore.h"

namespace zr {
namespace {

constexpr const char* notPurchasedLine = "Cannot create chapterData because chapter is not purchased";

// Counts uploads where the web client would send them.
class CountingDataController : public DataController {
 public:
  using DataController::DataController;
  void uploadCurrentChapterPLayerData() override { ++uploads; }
  int uploads = 0;
};

DataContainerTemplate smallCatalog() {
  DataContainerTemplate catalog;
  for (int id : {0, 1}) {
    PlayerTemplate player;
    player.id = id;
    catalog.players.push_back(player);
    JetpackTemplate jetpack;
    jetpack.id = id;
    catalog.jetpacks.push_back(jetpack);
  }
  for (const auto& [id, cost] : {std::pair{0, 0}, std::pair{1, 500}, std::pair{-1, 0}}) {
    ChapterTemplate chapter;
    chapter.id = id;
    chapter.cost = cost;
    chapter.levels.resize(1);
    catalog.chapters.push_back(chapter);
  }
  return catalog;
}

class DataControllerTest : public ::testing::Test {
 protected:
  std::string stored() const { return preferences.getString("playerData").value_or("<nothing>"); }
  nlohmann::json storedJson() const { return nlohmann::json::parse(stored()); }
  void store(const nlohmann::json& profile) { preferences.setString("playerData", profile.dump()); }
  // A stored profile of this system with some members changed.
  void storeWith(const nlohmann::json& changes) {
    auto profile = nlohmann::json::parse(PlayerData{}.toJson().dump());
    profile.update(changes);
    store(profile);
  }
  const ChapterTemplate& chapter(std::size_t position) const { return catalog.chapters[position]; }

  Log log;
  LogCapture capture{log};
  MemoryPreferenceStore preferences;
  DataContainerTemplate catalog = smallCatalog();
  CountingDataController controller{log, preferences, catalog};
};

TEST_F(DataControllerTest, FirstStartStoresANewProfileAtOnce) {
  controller.init();
  ASSERT_TRUE(controller.playerData.has_value());
  const PlayerData& data = *controller.playerData;
  EXPECT_EQ(data.purchasedPlayers, std::vector<int>{0});
  EXPECT_EQ(data.purchasedJetpacks, std::vector<int>{0});
  EXPECT_EQ(data.purchasedChapters, std::vector<int>{0});
  EXPECT_EQ(data.currentPlayer, 0);
  EXPECT_EQ(data.currentJetpack, 0);
  EXPECT_EQ(data.currentChapterId, 0);
  EXPECT_EQ(data.coins, 0);
  EXPECT_TRUE(data.musicState);
  EXPECT_TRUE(data.soundState);
  EXPECT_TRUE(data.username.empty());
  EXPECT_EQ(stored(), PlayerData{}.toJson().dump());
  EXPECT_TRUE(capture.lines().empty());
}

TEST_F(DataControllerTest, StoredTextIsLoggedAndAnnouncedChapterTurnsBackIntoZero) {
  storeWith({{"currentChapterId", -1}, {"coins", 40}});
  const std::string text = stored();
  controller.init();
  EXPECT_TRUE(capture.contains(text));
  EXPECT_EQ(controller.playerData->currentChapterId, 0);
  EXPECT_EQ(controller.playerData->coins, 40);
  EXPECT_EQ(storedJson()["currentChapterId"], 0);
  EXPECT_EQ(capture.lines().size(), 1u);  // -1 is no unknown id
}

TEST_F(DataControllerTest, EarlierLayoutMigratesOnce) {
  store({{"username", "old"}, {"highScore", 120}, {"totalScore", 900}, {"respawns", 15}});
  controller.init();
  EXPECT_EQ(controller.playerData->chapterPlayerData, (std::vector<ChapterPlayerData>{{0, 15, 120, 900}}));
  EXPECT_EQ(controller.playerData->highScore, 0);
  EXPECT_EQ(controller.playerData->totalScore, 0);
  EXPECT_EQ(controller.playerData->respawns, 15);
  EXPECT_EQ(storedJson()["chapterPlayerData"].size(), 1u);

  CountingDataController nextScreen(log, preferences, catalog);
  nextScreen.init();
  EXPECT_EQ(nextScreen.playerData->chapterPlayerData.size(), 1u);
  EXPECT_EQ(nextScreen.playerData->respawns, 15);
}

TEST_F(DataControllerTest, RunsInANewlyOwnedChapter) {
  controller.init();
  controller.addCoins(500);
  controller.unlockChapter(chapter(1));
  controller.setCurrentChapter(chapter(1));
  EXPECT_EQ(controller.getCurrentChapterRespawns(), 1);  // the record is created with one run
  EXPECT_EQ(storedJson()["chapterPlayerData"][0]["respawns"], 1);

  controller.saveCurrentGame(37);
  EXPECT_EQ(controller.getCurrentChapterRespawns(), 2);
  EXPECT_EQ(controller.getCurrentChapterTotalscore(), 37);
  EXPECT_EQ(controller.getCurrentChapterHighscore(), 37);
  controller.saveCurrentGame(20);
  EXPECT_EQ(controller.getCurrentChapterRespawns(), 3);
  EXPECT_EQ(controller.getCurrentChapterTotalscore(), 57);
  EXPECT_EQ(controller.getCurrentChapterHighscore(), 37);
  EXPECT_EQ(storedJson()["chapterPlayerData"][0],
            (nlohmann::json{{"chapterId", 1}, {"respawns", 3}, {"highScore", 37}, {"totalScore", 57}}));
  EXPECT_EQ(controller.uploads, 2);
  EXPECT_FALSE(capture.contains(notPurchasedLine));
}

TEST_F(DataControllerTest, RunInAChapterWithoutRecordIsSkippedWithAWarning) {
  controller.init();
  controller.setCurrentChapter(chapter(2));  // announced, never owned
  const std::string before = stored();
  controller.saveCurrentGame(50);
  EXPECT_EQ(stored(), before);
  EXPECT_EQ(controller.uploads, 0);
  EXPECT_TRUE(capture.contains(notPurchasedLine));
  EXPECT_TRUE(capture.containsPrefix(LogLevel::Warning, "Could not record the run: chapter -1 has no record"));
  EXPECT_EQ(controller.getCurrentChapterHighscore(), 0);
}

TEST_F(DataControllerTest, UnlockNeedsTheWholeCost) {
  struct Case {
    int coins;
    bool bought;
  };
  for (const auto& [coins, bought] : {Case{500, true}, Case{499, false}, Case{501, true}}) {
    MemoryPreferenceStore store;
    DataController fresh(log, store, catalog);
    fresh.init();
    fresh.addCoins(coins);
    const std::string before = store.getString("playerData").value();
    fresh.unlockChapter(chapter(1));
    EXPECT_EQ(fresh.playerData->coins, bought ? coins - 500 : coins) << coins;
    EXPECT_EQ(fresh.playerData->purchasedChapters, (bought ? std::vector<int>{0, 1} : std::vector<int>{0})) << coins;
    EXPECT_EQ(store.getString("playerData").value() != before, bought) << coins;
  }
}

TEST_F(DataControllerTest, LockRemovesOneOccurrence) {
  storeWith({{"purchasedChapters", {0, 1, 1}}});
  controller.init();
  controller.lockChapter(chapter(1));
  EXPECT_EQ(controller.playerData->purchasedChapters, (std::vector<int>{0, 1}));
  EXPECT_EQ(storedJson()["purchasedChapters"], (nlohmann::json{0, 1}));
}

TEST_F(DataControllerTest, FindOrCreateOnlyCreatesForOwnedChapters) {
  storeWith({{"purchasedChapters", {0, 1}}, {"chapterPlayerData", {{{"chapterId", 1}, {"respawns", 4}}}}});
  controller.init();
  controller.lockChapter(chapter(1));
  capture.clear();

  // An old record of a chapter no longer owned is still found, and the line is logged.
  const ChapterPlayerData* old = controller.getCurrentChapterDataById(1);
  ASSERT_NE(old, nullptr);
  EXPECT_EQ(old->respawns, 4);
  EXPECT_EQ(capture.count(notPurchasedLine), 1);

  const std::string before = stored();
  EXPECT_EQ(controller.getCurrentChapterDataById(-1), nullptr);
  EXPECT_EQ(capture.count(notPurchasedLine), 2);
  EXPECT_EQ(stored(), before);

  const ChapterPlayerData* created = controller.getCurrentChapterDataById(0);
  ASSERT_NE(created, nullptr);
  EXPECT_EQ(*created, (ChapterPlayerData{0, 1, 0, 0}));
  EXPECT_EQ(controller.getCurrentChapterDataById(0), created);  // found, not created twice
  EXPECT_EQ(storedJson()["chapterPlayerData"].size(), 2u);
  EXPECT_EQ(capture.count(notPurchasedLine), 2);
}

TEST_F(DataControllerTest, UnreadableStoredTextIsKeptAndANewProfileStarts) {
  preferences.setString("playerData", "{\"coins\": 9000, trunc");
  controller.init();
  EXPECT_EQ(preferences.getString("playerData.unreadable"), "{\"coins\": 9000, trunc");
  EXPECT_TRUE(capture.containsPrefix(LogLevel::Warning, "Stored PlayerData is not readable"));
  EXPECT_EQ(stored(), PlayerData{}.toJson().dump());

  // A later unreadable text never replaces the one kept before.
  preferences.setString("playerData", "[1, 2]");
  CountingDataController nextScreen(log, preferences, catalog);
  nextScreen.init();
  EXPECT_EQ(preferences.getString("playerData.unreadable"), "{\"coins\": 9000, trunc");
  EXPECT_EQ(preferences.getString("playerData.unreadable.2"), "[1, 2]");
  EXPECT_EQ(stored(), PlayerData{}.toJson().dump());
}

TEST_F(DataControllerTest, UnreadableMembersFallBackButTheTextIsKept) {
  storeWith({{"coins", 75}, {"purchasedPlayers", "0,1"}});
  const std::string text = stored();
  controller.init();
  EXPECT_EQ(controller.playerData->coins, 75);
  EXPECT_EQ(controller.playerData->purchasedPlayers, std::vector<int>{0});
  EXPECT_EQ(preferences.getString("playerData.unreadable"), text);
  EXPECT_TRUE(capture.containsPrefix(LogLevel::Warning, "Stored PlayerData: \"purchasedPlayers\" is not readable"));
}

TEST_F(DataControllerTest, AMemberNestedDeepIsQuotedShortlyAndTheOthersStay) {
  constexpr int depth = 100000;
  struct Case {
    const char* member;
    std::string value;
  };
  const Case cases[] = {
      {"coins", std::string(depth, '[') + std::string(depth, ']')},
      {"username",
       [] {
         std::string nested;
         for (int i = 0; i < depth; ++i) nested += "{\"a\":";
         return nested + "0" + std::string(depth, '}');
       }()},
      {"currentPlayer", "\"" + std::string(100000, 'x') + "\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.member);
    capture.clear();
    preferences.deleteKey("playerData.unreadable");
    nlohmann::ordered_json profile = PlayerData{}.toJson();
    profile["coins"] = 75;
    profile.erase(c.member);
    std::string text = profile.dump();
    text.insert(1, "\"" + std::string(c.member) + "\":" + c.value + ",");
    preferences.setString("playerData", text);
    CountingDataController screen(log, preferences, catalog);
    screen.init();
    EXPECT_EQ(screen.playerData->coins, std::string(c.member) == "coins" ? 0 : 75);
    EXPECT_EQ(preferences.getString("playerData.unreadable"), text);
    const auto warning = std::find_if(capture.lines().begin(), capture.lines().end(), [](const auto& line) {
      return line.level == LogLevel::Warning && line.text.starts_with("Stored PlayerData: \"");
    });
    ASSERT_NE(warning, capture.lines().end());
    EXPECT_LT(warning->text.size(), 200u) << warning->text;
    EXPECT_NO_THROW(storedJson());
  }
}

TEST_F(DataControllerTest, StoredFiguresOutOfRangeAreClampedWithOneWarningEach) {
  constexpr int maxInt = std::numeric_limits<int>::max();
  struct Case {
    const char* name;
    nlohmann::json changes;
    std::function<void(const PlayerData&)> expect;
    int warnings;
  };
  const Case cases[] = {
      {"negative coins", {{"coins", -5}}, [](const PlayerData& p) { EXPECT_EQ(p.coins, 0); }, 1},
      {"negative reward count",
       {{"promotionCount", -3}},
       [](const PlayerData& p) { EXPECT_EQ(p.promotionCount, 0); },
       1},
      {"a negative run count and best in a record",
       {{"chapterPlayerData", {{{"chapterId", 0}, {"respawns", -1}, {"highScore", -10}, {"totalScore", 5}}}}},
       [](const PlayerData& p) {
         EXPECT_EQ(p.chapterPlayerData[0], (ChapterPlayerData{0, 0, 0, 5}));
       },
       2},
      {"a best above the sum",
       {{"chapterPlayerData", {{{"chapterId", 0}, {"respawns", 4}, {"highScore", 80}, {"totalScore", 30}}}}},
       [](const PlayerData& p) {
         EXPECT_EQ(p.chapterPlayerData[0], (ChapterPlayerData{0, 4, 80, 80}));
       },
       1},
      {"the announced chapter",
       {{"currentChapterId", -1}},
       [](const PlayerData& p) { EXPECT_EQ(p.currentChapterId, 0); },
       0},
      {"a chapter id below the announced one",
       {{"currentChapterId", -7}},
       [](const PlayerData& p) { EXPECT_EQ(p.currentChapterId, 0); },
       1},
      {"a negative unlock index",
       {{"newUnlockItemIndex", -2}},
       [](const PlayerData& p) { EXPECT_EQ(p.newUnlockItemIndex, 0); },
       1},
      {"a month 13 and a day 40",
       {{"lastPlayedMonth", 13}, {"lastPlayedDay", 40}},
       [](const PlayerData& p) {
         EXPECT_EQ(p.lastPlayedMonth, 12);
         EXPECT_EQ(p.lastPlayedDay, 31);
       },
       2},
      {"the largest figures are sound",
       {{"coins", maxInt}, {"promotionCount", maxInt}},
       [](const PlayerData& p) { EXPECT_EQ(p.coins, std::numeric_limits<int>::max()); },
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    capture.clear();
    storeWith(c.changes);
    CountingDataController screen(log, preferences, catalog);
    screen.init();
    c.expect(*screen.playerData);
    int warnings = 0;
    for (const auto& line : capture.lines()) warnings += line.level == LogLevel::Warning ? 1 : 0;
    EXPECT_EQ(warnings, c.warnings);
    EXPECT_EQ(storedJson(), nlohmann::json::parse(screen.playerData->toJson().dump()));
  }
}

TEST_F(DataControllerTest, SumsStopAtTheLargestFigureInsteadOfWrapping) {
  constexpr int maxInt = std::numeric_limits<int>::max();
  storeWith(
      {{"coins", maxInt - 10},
       {"chapterPlayerData", {{{"chapterId", 0}, {"respawns", maxInt}, {"highScore", 5}, {"totalScore", maxInt}}}}});
  controller.init();
  controller.addCoins(50);
  EXPECT_EQ(controller.playerData->coins, maxInt);
  controller.saveCurrentGame(40);
  EXPECT_EQ(controller.playerData->chapterPlayerData[0], (ChapterPlayerData{0, maxInt, 40, maxInt}));
  EXPECT_EQ(storedJson()["coins"], maxInt);
}

TEST_F(DataControllerTest, EarlierLayoutMergesIntoAnExistingChapterZeroRecord) {
  store({{"highScore", 120},
         {"totalScore", 900},
         {"respawns", 15},
         {"chapterPlayerData", {{{"chapterId", 0}, {"respawns", 3}, {"highScore", 200}, {"totalScore", 500}}}}});
  controller.init();
  EXPECT_EQ(controller.playerData->chapterPlayerData, (std::vector<ChapterPlayerData>{{0, 15, 200, 900}}));
  EXPECT_EQ(controller.playerData->highScore, 0);
  EXPECT_EQ(controller.playerData->totalScore, 0);
}

TEST_F(DataControllerTest, CurrentIdsMissingFromTheCatalogFallBackToZero) {
  storeWith({{"currentChapterId", 7}, {"currentPlayer", 5}, {"currentJetpack", 1}});
  controller.init();
  EXPECT_EQ(controller.playerData->currentChapterId, 0);
  EXPECT_EQ(controller.playerData->currentPlayer, 0);
  EXPECT_EQ(controller.playerData->currentJetpack, 1);
  EXPECT_TRUE(capture.contains("Stored current chapter id 7 is not in the catalog, using 0"));
  EXPECT_TRUE(capture.contains("Stored current character id 5 is not in the catalog, using 0"));
  EXPECT_EQ(storedJson()["currentChapterId"], 0);
  EXPECT_EQ(controller.getCurrentChapter(), &chapter(0));
}

TEST_F(DataControllerTest, SaveWithoutProfileKeepsTheStoredValue) {
  preferences.setString("playerData", "kept");
  controller.savePlayerData();
  controller.addCoins(5);
  EXPECT_EQ(stored(), "kept");
  EXPECT_TRUE(capture.contains("Could not save PlayerData, playerData is null"));
  EXPECT_EQ(controller.getCurrentChapter(), nullptr);
}

TEST_F(DataControllerTest, CatalogLookupsAndSelections) {
  controller.init();
  EXPECT_EQ(controller.getPlayerCount(), 2);
  EXPECT_EQ(controller.getJetpackCount(), 2);
  EXPECT_EQ(controller.getChapters().size(), 3u);
  EXPECT_EQ(controller.getPlayerByid(1), &catalog.players[1]);
  EXPECT_EQ(controller.getPlayerByid(2), nullptr);
  EXPECT_EQ(controller.getJetpackById(-1), nullptr);

  controller.usePlayer(1);
  controller.useJetpack(7);  // ids are used as passed
  EXPECT_EQ(controller.getCurrentPlayer(), &catalog.players[1]);
  EXPECT_EQ(controller.getCurrentJetpack(), nullptr);
  EXPECT_EQ(storedJson()["currentPlayer"], 1);
  EXPECT_EQ(storedJson()["currentJetpack"], 7);

  controller.setCurrentChapter(chapter(2));
  EXPECT_EQ(controller.getCurrentChapter(), &chapter(2));
  EXPECT_EQ(storedJson()["currentChapterId"], -1);
}

// Coins and finished runs save during play: once the profile's text has its size, a save reuses
// the buffers and allocates nothing.
TEST_F(DataControllerTest, SavesInPlayAllocateNothing) {
  controller.init();
  controller.addCoins(100);
  controller.saveCurrentGame(500);
  const std::size_t before = allocationCount();
  for (int coin = 0; coin < 50; ++coin) controller.addCoins(1);
  for (int run = 0; run < 5; ++run) controller.saveCurrentGame(1);
  EXPECT_EQ(allocationCount() - before, 0u);
  EXPECT_EQ(storedJson()["coins"], 150);
  EXPECT_EQ(storedJson()["chapterPlayerData"][0]["totalScore"], 505);
}

}  // namespace
}  // namespace zr
