// The rules of a run and of the idle main screen, on the real main screen with a catalog shaped
// per test: score, level progression, chapter set-up, rewards and the ad cadence.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "MainScreenFixture.h"
#include "data/Catalog.h"
#include "data/CatalogAssets.h"
#include "data/CatalogLoader.h"
#include "data/DataController.h"
#include "field/BackgroundSpawnController.h"
#include "field/CoinSpawnController.h"
#include "field/EnemySpawnController.h"
#include "field/ModelFactory.h"
#include "game/MainScreenLayout.h"
#include "platform/assets/AssetCache.h"
#include "platform/core/AllocationCounter.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Texture.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "ui/AchievementPanelController.h"
#include "ui/LoaderScreen.h"
#include "ui/MenuPanelController.h"

namespace zr {
namespace {

// Runs in these tests start from exactly here, a little above the launch pad so that no contact
// with it moves the character.
constexpr float startHeight = -2.0f;

// Holds its own catalog, which a test reshapes before it calls bootToMain(). The main screen works
// on this very object: tests compare the backdrop's level with the address of a level in here, so
// the level lists must not be rebuilt while a screen still uses them.
class GameRulesTest : public MainScreenFixture {
 protected:
  GameRulesTest() {
    catalog = CatalogLoader::load(env.services.assets.root(),
                                  CatalogAssets::fromCache(env.services.assets, ModelFactory::build));
  }

  // The boot loader and a main screen on this fixture's catalog and date.
  std::vector<ScreenManager::ScreenBuilder> screenTable() override {
    // Two slots are enough because these tests visit only the loader and the main screen; both
    // scene constants have to stay below 2.
    std::vector<ScreenManager::ScreenBuilder> table(2);
    table[ConstUtil::LOAD_MAIN_SCENE] = [](Scene& scene) { buildLoaderScreen(scene); };
    table[ConstUtil::MAIN_SCENE] = [this](Scene& scene) {
      GameService::Options options;
      options.gameId = settings.gameId;
      options.isDebug = settings.isDebug;
      // The date is read when the game asks for it, not when the table is built, so a test can
      // change today between two boots.
      options.today = [this] { return today; };
      buildMainScreen(scene, {catalog, settings, options});
    };
    return table;
  }

  /// Gives chapter 0 levels of these lengths, each with its own name and spawn interval and no
  /// enemies, so a test can tell which level the backdrop and the spawner hold.
  void setChapterLevels(const std::vector<int>& lengths) {
    std::vector<LevelTemplate>& levels = catalog.dataContainer.chapters.at(0).levels;
    // This has to be a copy: the clear() below destroys the level it comes from, and a reference
    // would be left dangling.
    const LevelTemplate model = levels.at(0);
    levels.clear();
    for (std::size_t i = 0; i < lengths.size(); ++i) {
      LevelTemplate level = model;
      level.levelName = "L" + std::to_string(i);
      level.levelLength = lengths[i];
      // Gives the levels the delays 30, 31, 32 and so on, which makes the spawner's delay alone
      // enough to tell which level it was handed.
      level.defaultSpawnDelay = 30.0f + static_cast<float>(i);
      level.enemys.clear();
      levels.push_back(level);
    }
  }
  const std::vector<LevelTemplate>& levelsOf(int chapter) const {
    return catalog.dataContainer.chapters.at(static_cast<std::size_t>(chapter)).levels;
  }

  BackgroundSpawnController& backdrop() { return *env.scene().findComponent<BackgroundSpawnController>(); }
  EnemySpawnController& spawner() { return *env.scene().findComponent<EnemySpawnController>(); }
  AchievementPanelController& notices() { return *env.scene().findComponent<AchievementPanelController>(); }

  /// Starts a run with the character floating at startHeight (no gravity, no speed), so its
  /// height is exactly what a test sets.
  void startFloatingRun() {
    // Gravity goes first, so that the frame run after the placement cannot pull the character down
    // before the run starts. The score is counted from the height at the start, and a shifted
    // start would shift every expected score.
    object("Player").getComponent<Rigidbody2D>()->setGravityScale(0.0f);
    placeCharacter(startHeight);
    env.runFrame();
    button("StartGameButton").click();
    ASSERT_EQ(game().getGameState(), GameState::PLAYING);
  }
  void placeCharacter(float height) {
    Transform& character = object("Player").transform();
    const Vec3 p = character.position();
    character.setPosition({p.x, height, p.z});
    // Speed gained earlier would carry the character away from the height just set during the next
    // physics step.
    object("Player").getComponent<Rigidbody2D>()->setVelocity({0.0f, 0.0f});
  }
  /// Puts the character where the score would be points and lets one frame count it.
  void climbToScore(int points) {
    // One point is four units of climb, so 21 points put the character at -2 + 84 = 82.
    placeCharacter(startHeight + 4.0f * static_cast<float>(points));
    env.runFrame();
    ASSERT_EQ(game().getGameState(), GameState::PLAYING);
  }

  /// Runs frames until no notice is waiting or on show; the notices shown, in order.
  std::vector<Achievement> showAllNotices() {
    std::vector<Achievement> shown;
    bool onShow = false;
    // At most 3600 frames, a minute of play at 60 frames a second, so a notice that never leaves
    // ends the loop rather than hanging the test.
    for (int frame = 0; frame < 60 * 60; ++frame) {
      const bool has = notices().current().has_value();
      // A notice is counted when current() turns from empty to filled, not on every frame it
      // stays. Two notices are therefore told apart only if at least one frame without a notice
      // lies between them.
      if (has && !onShow) shown.push_back(*notices().current());
      onShow = has;
      // An empty queue is not enough to stop, as the panel may still be on its way out. The frame
      // count makes sure at least one frame has run before the helper decides that nothing is
      // coming.
      if (!has && notices().queuedCount() == 0 && !displayed("AchievementPanel") && frame > 0) break;
      env.runFrame();
    }
    return shown;
  }

  bool arrowOn(const std::string& name) {
    // Being on is a matter of colour here: an arrow that cannot scroll may still be an active
    // object, so activeSelf() would not tell the two states apart.
    return object(name).getComponent<Image>()->color() == MenuPanelController::activeButtonColor;
  }

  Catalog catalog;
};

TEST_F(GameRulesTest, TheScoreIsAQuarterOfTheClimbInSinglePrecisionTruncatedAndNeverFalls) {
  storeProfile(registered());
  bootToMain();
  startFloatingRun();
  // Just under 4 units in exact arithmetic, but the single-precision difference rounds to 4.
  const float underFourUnits = std::nextafter(startHeight + 4.0f, 0.0f);
  struct Step {
    float height;
    int score;
  };
  // A climb of 3.9 gives 0.975 and truncates to 0, 10 gives 2.5 and so 2, and 401 gives 100.25 and
  // so 100. The value just under four units scores 1 only because the subtraction is done in
  // float; in double it would stay below 1 and score 0. The two lower heights after the score of 2
  // show that the best height of the run counts, and the first step that a drop below the start
  // gives 0.
  for (const Step step :
       {Step{startHeight - 0.4f, 0}, Step{startHeight + 3.9f, 0}, Step{underFourUnits, 1}, Step{startHeight + 10.0f, 2},
        Step{startHeight + 4.0f, 2}, Step{startHeight - 0.4f, 2}, Step{startHeight + 401.0f, 100}}) {
    SCOPED_TRACE(step.height);
    placeCharacter(step.height);
    env.runFrame();
    EXPECT_EQ(game().getCurrentScore(), step.score);
    EXPECT_EQ(text("ScoreText").text(), std::to_string(step.score));
  }
}

TEST_F(GameRulesTest, TheScorePanelMarksANewBestOnlyAboveTheChapterHighScore) {
  PlayerData profile = registered();
  // The second value is the chapter's run count and the third its high score, here 10; the two
  // climbs below land on it and one point above it.
  profile.chapterPlayerData.emplace_back(0, 3, 10, 40);
  storeProfile(profile);
  bootToMain();
  startFloatingRun();
  PanelAnimator& panel = *object("ScorePanel").getComponent<PanelAnimator>();
  climbToScore(10);
  EXPECT_FALSE(panel.getBool("isNewBest")) << "equal to the best is no new best";
  climbToScore(11);
  EXPECT_TRUE(panel.getBool("isNewBest"));
}

TEST_F(GameRulesTest, AtMostOneLevelBeginsPerFrameAndTheNextMarkCountsFromTheScoreReached) {
  struct Step {
    int score;
    int levelIdx;
    int nextLevelScore;
  };
  struct Case {
    const char* name;
    std::vector<int> lengths;
    std::vector<Step> steps;
  };
  // A level begins when the score is above the mark, not on it: with lengths 20, 30 and 40 a score
  // of 20 changes nothing, 21 begins level 1 and sets the mark to 21 + 30 = 51. In the jump, 60 is
  // beyond both 20 and 50, yet only level 1 begins and the next mark is 60 + 30 = 90; 91 then
  // gives 91 + 40 = 131. In the last level the mark stays where it was, however high the score.
  const std::vector<Case> cases{
      {"one level after another", {20, 30, 40}, {{20, 0, 20}, {21, 1, 51}, {51, 1, 51}, {52, 2, 92}, {5000, 2, 92}}},
      {"a jump over two marks", {20, 30, 40}, {{20, 0, 20}, {60, 1, 90}, {90, 1, 90}, {91, 2, 131}}},
      {"a single level", {20}, {{21, 0, 20}, {1000, 0, 20}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Must come before the boot, since the screen takes its first level and first mark from the
    // catalog as it is set up.
    setChapterLevels(c.lengths);
    storeProfile(registered());
    bootToMain();
    ASSERT_EQ(game().getNextLevelScore(), c.lengths[0]);
    startFloatingRun();
    // Drops the lines of the boot, so that the count at the end covers the run alone.
    env.logs.clear();
    int levelChanges = 0;
    for (const Step& step : c.steps) {
      SCOPED_TRACE(step.score);
      const int levelBefore = game().getCurrentLevelIdx();
      climbToScore(step.score);
      EXPECT_EQ(game().getCurrentScore(), step.score);
      EXPECT_EQ(game().getCurrentLevelIdx(), step.levelIdx);
      EXPECT_EQ(game().getNextLevelScore(), step.nextLevelScore);
      const LevelTemplate& level = levelsOf(0).at(static_cast<std::size_t>(step.levelIdx));
      if (step.levelIdx != levelBefore) {
        ++levelChanges;
        EXPECT_TRUE(env.logs.contains("Next Level (" + level.levelName +
                                      ") next level score: " + std::to_string(step.nextLevelScore)));
      }
      EXPECT_FLOAT_EQ(spawner().getSpawnDelay(), level.defaultSpawnDelay);
      env.runFrame();  // the backdrop takes a handed-over level in its next physics step
      EXPECT_EQ(backdrop().getCurrentLevel(), &level);
    }
    // Counting the lines catches a level that is announced again on later frames, which the check
    // for a matching text above would miss.
    int levelLines = 0;
    for (const LogCapture::Line& line : env.logs.lines()) levelLines += line.text.starts_with("Next Level (") ? 1 : 0;
    EXPECT_EQ(levelLines, levelChanges);
    // Ends the run, so the next case boots with no run in progress.
    game().gameOver();
  }
}

TEST_F(GameRulesTest, AChapterNotOwnedShowsItsUnlockPanelAndStillHandsItsFirstLevelToTheField) {
  struct Case {
    bool owned;
  };
  for (const Case c : {Case{false}, Case{true}}) {
    SCOPED_TRACE(c.owned);
    PlayerData profile = registered();
    // Chapter 1 is made current even when it is not owned, as happens when the player browses to a
    // chapter still for sale.
    profile.currentChapterId = 1;
    if (c.owned) profile.purchasedChapters.push_back(1);
    storeProfile(profile);
    bootToMain();
    env.runFrame();
    EXPECT_EQ(object("UnlockChapterPanel").activeSelf(), !c.owned);
    for (const char* name : {"StartGameButton", "SettingButton", "CharacterCustomiserButton", "ScoreboardButton"})
      EXPECT_EQ(object(name).activeSelf(), c.owned) << name;
    // The way back has to remain in both cases, or a player on a locked chapter could not return
    // to an owned one.
    EXPECT_TRUE(object("ScrollLeftButton").activeSelf());
    // The field is set up by the first level whether or not the chapter is owned, so the locked
    // chapter already has its own backdrop behind the unlock panel.
    const LevelTemplate& first = levelsOf(1).at(0);
    EXPECT_EQ(backdrop().getCurrentLevel(), &first);
    EXPECT_FLOAT_EQ(spawner().getSpawnDelay(), first.defaultSpawnDelay);
    EXPECT_EQ(game().getNextLevelScore(), first.levelLength);
  }
}

TEST_F(GameRulesTest, TheScoreboardButtonTakesTheColoursOfTheOwnedCurrentChapter) {
  // Gives chapter 1 a red of its own, so the expected colour comes from this chapter's setting.
  catalog.dataContainer.chapters.at(1).scoreboardPrimaryColor = Color::fromBytes(200, 40, 40);
  for (const int chapter : {0, 1}) {
    SCOPED_TRACE(chapter);
    PlayerData profile = registered();
    profile.purchasedChapters = {0, 1};
    profile.currentChapterId = chapter;
    storeProfile(profile);
    bootToMain();
    env.runFrames(3);  // the recolour waits for the layout to settle
    const Image& image = *object("ScoreboardButton").getComponent<Image>();
    ASSERT_NE(image.sprite(), nullptr);
    // The colour is baked into the pixels of the sprite's texture, so it is read there; the centre
    // lies in the panel's body, away from its border.
    const Texture& panel = *image.sprite()->texture;
    EXPECT_EQ(
        panel.pixel(panel.width() / 2, panel.height() / 2),
        Color32::from(catalog.dataContainer.chapters.at(static_cast<std::size_t>(chapter)).scoreboardPrimaryColor));
  }
}

TEST_F(GameRulesTest, TheLastChapterOfTheCatalogDoesNotStayOwned) {
  // Three chapters, none announced: the last one has id 2.
  catalog.dataContainer.chapters.at(2).id = 2;
  struct Case {
    int selected;
    std::vector<int> ownedAfter;
    GameState afterStart;
  };
  // Being last is not enough to lose a chapter, it must also be the selected one. With chapter 1
  // selected all three stay owned and the run starts; with chapter 2 selected it is removed from
  // the saved profile, and the start button, still visible, leaves the game idle.
  for (const Case& c : {Case{1, {0, 1, 2}, GameState::PLAYING}, Case{2, {0, 1}, GameState::IDLE}}) {
    SCOPED_TRACE(c.selected);
    PlayerData profile = registered();
    profile.purchasedChapters = {0, 1, 2};
    profile.currentChapterId = c.selected;
    storeProfile(profile);
    bootToMain();
    EXPECT_EQ(stored().at("purchasedChapters"), nlohmann::json(c.ownedAfter));
    EXPECT_TRUE(object("StartGameButton").activeSelf()) << "the menu was set unlocked before the check";
    EXPECT_FALSE(object("UnlockChapterPanel").activeSelf());
    button("StartGameButton").click();
    EXPECT_EQ(game().getGameState(), c.afterStart);
  }
}

TEST_F(GameRulesTest, TheCarouselArrowsShowWhereThePlayerCanScroll) {
  struct Step {
    MenuAction action;
    bool left;
    bool right;
  };
  struct Case {
    const char* name;
    std::size_t chapters;
    std::vector<Step> steps;
  };
  // With three chapters the steps go from index 0 to 1 and 2, try to pass the end, and come back
  // to 0. The third scroll right changes nothing, so the next one left leads to the middle
  // chapter, where both arrows are on.
  const std::vector<Case> cases{
      {"one chapter",
       1,
       {{MenuAction::SCROLL_CHAPTER_RIGHT, false, true}, {MenuAction::SCROLL_CHAPTER_LEFT, false, true}}},
      {"three chapters",
       3,
       {{MenuAction::SCROLL_CHAPTER_RIGHT, true, true},
        {MenuAction::SCROLL_CHAPTER_RIGHT, true, false},
        {MenuAction::SCROLL_CHAPTER_RIGHT, true, false},
        {MenuAction::SCROLL_CHAPTER_LEFT, true, true},
        {MenuAction::SCROLL_CHAPTER_LEFT, false, true}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The catalog is kept between the cases, so the second case grows the list from one chapter
    // back to three, and the two added are default-made ones.
    catalog.dataContainer.chapters.resize(c.chapters);
    // Without a saved profile the boot stops at the registration, which is the way into idle this
    // test needs.
    env.preferences.deleteKey("playerData");
    bootToMain();
    // Entering idle after the registration sets the arrows once the screen has been drawn.
    env.http.respond(std::string(apiUrl) + "/register?username=Ada", {200, "", "PROMO1"});
    object("UsernameInput").getComponent<InputField>()->setText("Ada");
    button("UseUsernameButton").click();
    env.runFrames(2);
    ASSERT_EQ(game().getGameState(), GameState::IDLE);
    EXPECT_FALSE(arrowOn("ScrollLeftButton"));
    EXPECT_TRUE(arrowOn("ScrollRightButton"));
    for (const Step& step : c.steps) {
      // The glide of the previous scroll has to finish first, so that each action starts from a
      // settled carousel.
      waitForCarouselGlide();
      game().onMenuActionClicked(step.action);
      EXPECT_EQ(arrowOn("ScrollLeftButton"), step.left);
      EXPECT_EQ(arrowOn("ScrollRightButton"), step.right);
    }
  }
}

TEST_F(GameRulesTest, TheDailyBonusIsPaidOncePerLocalDateAlsoAfterTheClockWasSetBack) {
  PlayerData profile = registered();
  profile.lastPlayedYear = 2026;
  profile.lastPlayedMonth = 2;
  profile.lastPlayedDay = 1;
  // Stored once, ahead of the loop: every step boots on the profile the step before has saved, and
  // its date and coins carry over.
  storeProfile(profile);
  struct Step {
    const char* name;
    CalendarDate date;
    bool online;
    bool paid;
  };
  int coins = 0;
  // The bonus depends on the date being different from the saved one, not later, which is why 28
  // February pays after 1 March. The saved date follows the clock back, so the same earlier day
  // pays only once. Four of the seven steps pay, which ends at 4 * 50 = 200 coins.
  for (const Step& step :
       {Step{"only the month differs", {2026, 3, 1}, true, true}, Step{"the same day again", {2026, 3, 1}, true, false},
        Step{"the clock set back a day", {2026, 2, 28}, true, true},
        Step{"that earlier day again", {2026, 2, 28}, true, false},
        Step{"only the year differs", {2027, 2, 28}, true, true},
        Step{"offline on a new day", {2027, 3, 1}, false, true},
        Step{"offline the same day", {2027, 3, 1}, false, false}}) {
    SCOPED_TRACE(step.name);
    // The date and the connection are set before the boot because the bonus is decided while the
    // main screen starts.
    today = step.date;
    env.reachability.set(step.online ? NetworkReachability::ReachableViaLocalAreaNetwork
                                     : NetworkReachability::NotReachable);
    bootToMain();
    ASSERT_EQ(game().getGameState(), GameState::IDLE);
    if (step.paid) coins += 50;
    const nlohmann::json saved = stored();
    EXPECT_EQ(saved.at("coins"), coins);
    EXPECT_EQ(text("CoinsText").text(), std::to_string(coins));
    EXPECT_EQ(saved.at("lastPlayedYear"), step.date.year);
    EXPECT_EQ(saved.at("lastPlayedMonth"), step.date.month);
    EXPECT_EQ(saved.at("lastPlayedDay"), step.date.day);
    const std::vector<Achievement> shown = showAllNotices();
    ASSERT_EQ(shown.size(), step.paid ? 1u : 0u);
    if (step.paid) {
      EXPECT_EQ(shown[0].title, "Daily bonus!");
      EXPECT_EQ(shown[0].coinAmount, 50);
      EXPECT_EQ(shown[0].showDuration, 2);
      EXPECT_EQ(shown[0].customIcon, nullptr);
    }
  }
}

TEST_F(GameRulesTest, EachUnrewardedUseOfThePlayersCodePaysTenTimesTheServersCount) {
  const std::string rewardUrl = std::string(apiUrl) + "/checkReward?username=Ada";
  // The largest value of a 32-bit int, used to check that sums stop there instead of overflowing.
  constexpr int maxInt = 2147483647;
  struct Case {
    const char* name;
    int localCount;
    int coinsBefore;
    HttpResponse answer;
    bool online;
    int notices;
    int coinsEach;
    int coinsAfter;
    int countAfter;
    bool warned;
  };
  // The uses paid are the server's count less the count already rewarded, and each pays ten times
  // the server's count: with 2 rewarded and an answer of 3, one use pays 30. Up to 100 new uses
  // are accepted, giving 100 * 1000 = 100000 coins; 101, or a count below the rewarded one, pays
  // nothing, keeps the saved count and logs a warning. In the last case 47 uses are new, and both
  // the reward for each and the balance stop at the largest int.
  for (const Case& c : {
           Case{"three new uses", 0, 0, {200, "", "3"}, true, 3, 30, 90, 3, false},
           Case{"one new use", 2, 0, {200, "", "3"}, true, 1, 30, 30, 3, false},
           Case{"nothing new", 3, 0, {200, "", "3"}, true, 0, 0, 0, 3, false},
           Case{"a failed request", 0, 0, {404, "", ""}, true, 0, 0, 0, 0, false},
           Case{"offline", 0, 0, {200, "", "3"}, false, 0, 0, 0, 0, false},
           Case{"the most new uses believed", 0, 0, {200, "", "100"}, true, 100, 1000, 100000, 100, false},
           Case{"one use too many", 0, 0, {200, "", "101"}, true, 0, 0, 0, 0, true},
           Case{"fewer than already rewarded", 5, 0, {200, "", "3"}, true, 0, 0, 0, 5, true},
           Case{"the largest count", 0, 0, {200, "", "2147483647"}, true, 0, 0, 0, 0, true},
           Case{"a payout beyond the largest balance",
                maxInt - 47,
                maxInt - 10,
                {200, "", "2147483647"},
                true,
                47,
                maxInt,
                maxInt,
                maxInt,
                false},
       }) {
    SCOPED_TRACE(c.name);
    PlayerData profile = registered();
    profile.promotionCount = c.localCount;
    profile.coins = c.coinsBefore;
    storeProfile(profile);
    // The answer has to be in place before the boot, as the request goes out while the screen
    // starts.
    env.http.respond(rewardUrl, c.answer);
    env.reachability.set(c.online ? NetworkReachability::ReachableViaLocalAreaNetwork
                                  : NetworkReachability::NotReachable);
    bootToMain();
    // Cleared between the boot and the frame that handles the answer, so a warning found below
    // belongs to the reward check.
    env.logs.clear();
    env.runFrames(1);  // the answer arrives and is paid between two frames
    EXPECT_EQ(env.logs.containsPrefix(LogLevel::Warning, "Promotion count "), c.warned);
    EXPECT_EQ(stored().at("coins"), c.coinsAfter);
    EXPECT_EQ(text("CoinsText").text(), std::to_string(c.coinsAfter));
    EXPECT_EQ(stored().at("promotionCount"), c.countAfter);
    // Each notice shows for seconds, so only short queues are played out.
    if (c.notices > 3) {
      // A notice on show has already left the queue, so it is added to the queued ones: for 100
      // uses, 99 waiting and one showing would make the full count.
      EXPECT_EQ(notices().queuedCount() + (notices().current() ? 1 : 0), c.notices);
      continue;
    }
    const std::vector<Achievement> shown = showAllNotices();
    ASSERT_EQ(static_cast<int>(shown.size()), c.notices);
    for (const Achievement& notice : shown) {
      EXPECT_EQ(notice.title, "For sharing your promotion-code");
      EXPECT_EQ(notice.coinAmount, c.coinsEach);
      EXPECT_EQ(notice.showDuration, 2);
    }
  }
}

TEST_F(GameRulesTest, NewUsesOfThePlayersCodeAreSavedOnce) {
  PlayerData profile = registered();
  storeProfile(profile);
  env.http.respond(std::string(apiUrl) + "/checkReward?username=Ada", {200, "", "20"});
  bootToMain();
  // Taken after the boot, so that writes made while the screen starts are left out. Twenty uses at
  // 200 coins each must then reach the preferences in one write, not in twenty.
  const int savesBefore = env.preferences.writeCount();
  env.runFrames(1);
  EXPECT_EQ(env.preferences.writeCount() - savesBefore, 1);
  EXPECT_EQ(stored().at("coins"), 20 * 200);
}

TEST_F(GameRulesTest, ACollectedCoinCountsForTheRunAndTheBalanceAndShowsTheBalanceForAWhile) {
  PlayerData profile = registered();
  profile.coins = 7;
  storeProfile(profile);
  bootToMain();
  button("StartGameButton").click();
  EXPECT_FALSE(displayed("CoinPanel")) << "a run starts with the coin display hidden";
  const auto coins = env.scene().findComponent<CoinSpawnController>()->coins();
  ASSERT_FALSE(coins.empty());
  const Vec3 coin = coins.front()->transform().position();
  // Only the height changes: the coins hang in the character's own column, so being level with the
  // first one is enough to touch it.
  placeCharacter(coin.y);
  // The contact is found by a physics step, so a few frames are allowed; the loop stops at the
  // pick-up to keep the display from timing out before it is checked.
  for (int i = 0; i < 5 && game().getCurrentCoins() == 0; ++i) env.runFrame();
  EXPECT_EQ(game().getCurrentCoins(), 1);
  EXPECT_EQ(stored().at("coins"), 8);
  EXPECT_EQ(text("CoinsText").text(), "8");
  EXPECT_TRUE(displayed("CoinPanel"));
  env.runFrames(60 * 5);
  EXPECT_FALSE(displayed("CoinPanel")) << "a pick-up shows the balance only for a while";
}

TEST_F(GameRulesTest, AnAdFollowsEveryRunThatBringsTheChapterRunCountToAMultipleOfTheCadence) {
  struct Case {
    const char* name;
    int remoteCadence;  // 0: the remote service has no value
    bool online;
    int firstRespawns;
    int runs;
    std::vector<int> adsAfter;
  };
  // The count goes up by one per run, and an ad follows when it divides by the cadence. Starting
  // at 10, fifteen runs count 11 to 25 and meet the default of 12 at 12 and 24. With a remote 3,
  // the counts 1 to 7 give 3 and 6. Offline, the counts 5 to 13 give only 12: the remote 3 is not
  // used and the default holds.
  for (const Case& c :
       {Case{"default cadence", 0, true, 10, 15, {12, 24}}, Case{"remote cadence 3", 3, true, 0, 7, {3, 6}},
        Case{"offline at every screen start", 3, false, 4, 9, {12}}}) {
    SCOPED_TRACE(c.name);
    // The connection is restored first, because the case before may have left it off, and is cut
    // again only after the remote values are set.
    env.reachability.set(NetworkReachability::ReachableViaLocalAreaNetwork);
    env.remoteSettings.setValues(c.remoteCadence > 0 ? StoredRemoteSettings::Values{{"adsModoloCount", c.remoteCadence}}
                                                     : StoredRemoteSettings::Values{});
    PlayerData profile = registered();
    profile.chapterPlayerData.emplace_back(0, c.firstRespawns, 0, 0);
    storeProfile(profile);
    if (!c.online) env.reachability.set(NetworkReachability::NotReachable);
    bootToMain();
    std::vector<int> adsAfter;
    for (int run = 0; run < c.runs; ++run) {
      const auto adsBefore = env.ads.shownPlacements().size();
      button("StartGameButton").click();
      game().gameOver();
      // Read back after the run has ended, so the ad is matched with the count that already
      // includes this run.
      const int respawns = stored().at("chapterPlayerData").at(0).at("respawns");
      if (env.ads.shownPlacements().size() > adsBefore) adsAfter.push_back(respawns);
      restartToMain();
    }
    EXPECT_EQ(adsAfter, c.adsAfter);
    for (const std::string& placement : env.ads.shownPlacements()) EXPECT_EQ(placement, "gameOver");
  }
}

TEST_F(GameRulesTest, ARemoteCadenceBelowOneKeepsThePreviousOneAndTheGameNeverDividesByZero) {
  env.remoteSettings.setValues({{"adsModoloCount", 2}});
  PlayerData profile = registered();
  // Three runs are already counted, so the one below is the fourth, and 4 divides by the kept
  // cadence of 2.
  profile.chapterPlayerData.emplace_back(0, 3, 0, 0);
  storeProfile(profile);
  bootToMain();
  // Changed while the main screen is up, so the value arrives as an update. Taking it over would
  // leave a remainder by zero at the end of the run, which is undefined for integers.
  env.remoteSettings.setValues({{"adsModoloCount", 0}});
  EXPECT_EQ(game().getRemoteData()->adsModoloCount, 2);
  EXPECT_TRUE(env.logs.containsPrefix(LogLevel::Warning, "Remote adsModoloCount 0 is below 1"));
  button("StartGameButton").click();
  game().gameOver();
  EXPECT_EQ(env.ads.shownPlacements().size(), 1u) << "run 4 with the kept cadence 2";
}

// The score, the new-best flag and the panels' timers run every frame of a run; none of it may
// allocate. A level change (its log line) and a coin pick-up (it saves the profile) are events,
// so the measured climb has neither: one long level, and the character beside the coin line.
TEST_F(GameRulesTest, AFrameOfAClimbingRunAllocatesNothing) {
  // The climb ends near 1320 points, far below this length, so no level change falls into it. The
  // helper also empties the level's enemies, and the next line its background objects, leaving
  // none of either to be created during the measurement.
  setChapterLevels({1000000});
  catalog.dataContainer.chapters.at(0).levels.at(0).backgroundObjects.clear();
  PlayerData profile = registered();
  profile.chapterPlayerData.emplace_back(0, 3, 50, 100);
  storeProfile(profile);
  bootToMain();
  startFloatingRun();
  // Looked up once, outside the measured frames, so the lookups by name in placeCharacter() add
  // nothing to the count.
  Transform& character = object("Player").transform();
  const auto climbFrame = [&](int points) {
    character.setPosition({3.0f, startHeight + 4.0f * static_cast<float>(points), 0.0f});
    env.runFrame();
  };
  int points = 0;
  // These 120 frames are also the warm-up: storage that grows on first use does so before the
  // counter is read.
  for (; points < 120; ++points) climbFrame(points);  // past the best: every frame marks a new best
  const int frames = 1200;
  const std::size_t before = allocationCount();
  for (int frame = 0; frame < frames; ++frame) climbFrame(points++);
  // The difference is taken before the checks and the recorded property, whose strings allocate
  // themselves.
  const std::size_t allocated = allocationCount() - before;
  ASSERT_EQ(game().getGameState(), GameState::PLAYING);
  // The last frame used the value before its increment: points ends at 120 + 1200 = 1320 and the
  // score at 1319. This shows that the measured frames really climbed and were counted.
  ASSERT_EQ(game().getCurrentScore(), points - 1);
  EXPECT_EQ(game().getCurrentCoins(), 0) << "no pick-up in the measured frames";
  RecordProperty("allocations_per_frame", std::to_string(static_cast<double>(allocated) / frames));
  EXPECT_EQ(allocated, 0u) << "over " << frames << " frames of a climbing run";
}

}  // namespace
}  // namespace zr
