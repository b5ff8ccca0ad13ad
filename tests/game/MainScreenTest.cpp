// Headless runs of the game's real screens: boot loader, main screen and the secondary screens.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "MainScreenFixture.h"
#include "app/ScreenTable.h"
#include "data/ConstUtil.h"
#include "data/DataController.h"
#include "data/GameSettings.h"
#include "data/PlayerData.h"
#include "field/PlayerController.h"
#include "game/CalendarDate.h"
#include "game/GameService.h"
#include "platform/assets/PngIo.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/PanelAnimator.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/FrameProbe.h"
#include "ui/AchievementPanelController.h"
#include "ui/LevelLoader.h"

namespace zr {
namespace {

// Plays the game headless through its real screens and checks what the player would see, what gets
// stored and what reaches the fake services. A test usually stores a profile, boots to the main
// screen, acts through buttons, key events or direct calls on the game service, and then runs
// frames so that the effects arrive. The stored profile links one screen to the next, because a
// restart builds a fresh main screen that loads it. Whoever waits for the main screen a second
// time must clear `started` first, or the wait ends before the new screen has run a frame.
class MainScreenTest : public MainScreenFixture {};

// No profile is stored beforehand, so the main screen has to create one. It owns chapter 0 from
// the start and has an empty name, which is what leads to the dialog instead of idle.
TEST_F(MainScreenTest, FirstStartStoresANewProfileAndOpensTheUsernameDialogOverTheMenu) {
  bootToMain();
  EXPECT_EQ(game().getGameState(), GameState::USERNAME_DIALOG);
  const nlohmann::json profile = stored();
  EXPECT_EQ(profile.at("username"), "");
  EXPECT_EQ(profile.at("purchasedChapters"), nlohmann::json::array({0}));
  EXPECT_TRUE(object("UsernameDialog").activeSelf());
  EXPECT_TRUE(object("MenuPanel").activeSelf());
  EXPECT_TRUE(object("ChapterPanel").activeSelf());
  EXPECT_FALSE(object("UnlockChapterPanel").activeSelf());
  EXPECT_FALSE(env.ads.isInitialized()) << "ads start with idle";
}

TEST_F(MainScreenTest, TheMainScreenStartsInLoadingBeforeItsFirstFrame) {
  boot();
  // Stops at the frame that makes the main screen current. runUntilScreen would run one frame
  // more, and by then the LOADING state has already passed.
  for (int i = 0; i < 30 && env.screens.currentIndex() != ConstUtil::MAIN_SCENE; ++i) env.runFrame();
  ASSERT_EQ(env.screens.currentIndex(), ConstUtil::MAIN_SCENE);
  EXPECT_EQ(game().getGameState(), GameState::LOADING);
  EXPECT_FALSE(env.preferences.getString("playerData").has_value()) << "the main screen's store has not loaded yet";
  // The screen's first frame loads the store and leaves LOADING; with no name in the profile the
  // next state is the dialog.
  env.runFrame();
  EXPECT_EQ(game().getGameState(), GameState::USERNAME_DIALOG);
}

// A stored name is enough to skip the dialog. Reaching idle is also what starts the ads, with the
// game id taken from the fixture's settings.
TEST_F(MainScreenTest, ARegisteredPlayerGoesStraightToIdleWithAdsInitialised) {
  storeProfile(registered());
  bootToMain();
  EXPECT_EQ(game().getGameState(), GameState::IDLE);
  EXPECT_FALSE(object("UsernameDialog").activeSelf());
  EXPECT_TRUE(env.ads.isInitialized());
  EXPECT_EQ(env.ads.gameId(), "1234567");
  EXPECT_FALSE(env.ads.testMode());
  EXPECT_EQ(text("CoinsText").text(), "0");
}

TEST_F(MainScreenTest, RegistrationPaysTheWelcomeAndEntersIdle) {
  // The body of the answer is the player's own promo code. The fake service delivers it in a later
  // frame, so the click alone only gets as far as "checking username...".
  env.http.respond(std::string(apiUrl) + "/register?username=Ada", {200, "", "PROMO1"});
  bootToMain();
  object("UsernameInput").getComponent<InputField>()->setText("Ada");
  button("UseUsernameButton").click();
  EXPECT_EQ(text("UsernameStatus").text(), "checking username...");
  env.runFrames(2);
  EXPECT_EQ(text("UsernameStatus").text(), "sucess");
  EXPECT_EQ(game().getGameState(), GameState::IDLE);
  EXPECT_FALSE(object("UsernameDialog").activeSelf());
  const nlohmann::json profile = stored();
  EXPECT_EQ(profile.at("username"), "Ada");
  // The welcome and, on a first day, the daily bonus.
  EXPECT_EQ(profile.at("coins"), 150);
  // The welcome may be on show already or still be waiting in the queue, so either is accepted
  // here. After one more frame it must be the current notice, ahead of the daily bonus: 100 of the
  // 150 coins are its share.
  const auto& notices = *env.scene().findComponent<AchievementPanelController>();
  ASSERT_TRUE(notices.current().has_value() || notices.queuedCount() > 0);
  env.runFrame();
  ASSERT_TRUE(notices.current().has_value());
  EXPECT_EQ(notices.current()->title, "Welcome to Zephyrun!");
  EXPECT_EQ(notices.current()->coinAmount, 100);
}

// Walks one open dialog through its refusals. A name that breaks a local rule must be refused
// without a request; only "Taken" gets as far as the server, which answers 422.
TEST_F(MainScreenTest, TheUsernameDialogReportsEachOutcome) {
  env.http.respond(std::string(apiUrl) + "/register?username=Taken", {422, "", ""});
  bootToMain();
  InputField& input = *object("UsernameInput").getComponent<InputField>();
  struct Case {
    std::string typed;
    std::string status;
    bool sent;
  };
  // The name of 59 letters and a "!" breaks two rules and must report its length, so the length is
  // checked before the characters. The name with the bytes C3 BC shows that a letter outside ASCII
  // counts as a special character.
  for (const Case& c :
       {Case{"", "username cant be empty", false}, Case{std::string(50, 'a'), "username too long", false},
        Case{std::string(59, 'a') + "!", "username too long", false},
        Case{"Ad-a", "username cannot contain special characters", false},
        Case{"J\xC3\xBCrgen", "username cannot contain special characters", false},
        Case{"Taken", "this username is already taken", true}}) {
    SCOPED_TRACE(c.typed);
    // The list of requested URLs grows over the whole test, so a submit is judged by whether the
    // list got longer, not by its size.
    const auto before = env.http.requestedUrls().size();
    input.setText(c.typed);
    button("UseUsernameButton").click();
    env.runFrames(2);
    EXPECT_EQ(text("UsernameStatus").text(), c.status);
    EXPECT_EQ(env.http.requestedUrls().size() > before, c.sent);
  }
  EXPECT_EQ(input.text(), "") << "a taken name is cleared";
  EXPECT_EQ(game().getGameState(), GameState::USERNAME_DIALOG);

  // Without a network the refusal comes within the click itself, which is why no frame runs before
  // the status is read.
  env.reachability.set(NetworkReachability::NotReachable);
  input.setText("Ada");
  button("UseUsernameButton").click();
  EXPECT_EQ(text("UsernameStatus").text(), "please check connection.");
}

TEST_F(MainScreenTest, ASecondSubmitWhileARegistrationIsPendingIsIgnored) {
  env.http.respond(std::string(apiUrl) + "/register?username=Ada", {200, "", "PROMO1"});
  // Bob would be accepted too. If the second submit got through, it would show as a second
  // request, another name or code, or a second welcome, rather than fail unnoticed.
  env.http.respond(std::string(apiUrl) + "/register?username=Bob", {200, "", "PROMO2"});
  bootToMain();
  InputField& input = *object("UsernameInput").getComponent<InputField>();
  input.setText("Ada");
  button("UseUsernameButton").click();
  // No frame has run since the first click, so Ada's answer is still outstanding when Bob is
  // submitted.
  input.setText("Bob");
  button("UseUsernameButton").click();
  env.runFrames(3);
  int registrations = 0;
  // Counts registrations alone, so other requests to the server cannot change the result.
  for (const std::string& url : env.http.requestedUrls())
    if (url.find("/register?") != std::string::npos) ++registrations;
  EXPECT_EQ(registrations, 1);
  const nlohmann::json profile = stored();
  EXPECT_EQ(profile.at("username"), "Ada");
  EXPECT_EQ(profile.at("promoCode"), "PROMO1");
  EXPECT_EQ(profile.at("coins"), 150) << "one welcome and the daily bonus";
  EXPECT_EQ(game().getGameState(), GameState::IDLE);
}

// Whatever a registration ends in, the dialog takes the next submit.
TEST_F(MainScreenTest, EveryRegistrationOutcomeEndsTheWait) {
  const std::string url = std::string(apiUrl) + "/register?username=";
  env.http.respond(url + "Taken", {422, "", ""});
  env.http.respond(url + "Broken", {500, "", ""});
  // Stands for a request that ends without any answer, as opposed to the 500 above, which is an
  // answer with an error status.
  env.http.respondNoAnswer(url + "Silent");
  env.http.respond(url + "Ada", {200, "", "PROMO1"});
  bootToMain();
  InputField& input = *object("UsernameInput").getComponent<InputField>();
  // Returns whether the click sent a request. The two frames let the answer arrive, so the wait of
  // one submit is over before the next begins; without them a later name would be ignored as a
  // second submit.
  const auto submit = [&](const std::string& name) {
    const auto before = env.http.requestedUrls().size();
    input.setText(name);
    button("UseUsernameButton").click();
    env.runFrames(2);
    return env.http.requestedUrls().size() > before;
  };
  EXPECT_FALSE(submit("Ad-a")) << "refused at once";
  EXPECT_TRUE(submit("Taken"));
  EXPECT_TRUE(submit("Broken"));
  EXPECT_TRUE(submit("Silent"));
  env.reachability.set(NetworkReachability::NotReachable);
  // A submit refused for lack of a connection must not leave the dialog waiting either, or the
  // final "Ada" would never be sent.
  EXPECT_FALSE(submit("Offline"));
  EXPECT_EQ(text("UsernameStatus").text(), "please check connection.");
  env.reachability.set(NetworkReachability::ReachableViaLocalAreaNetwork);
  EXPECT_TRUE(submit("Ada")) << "after every failure the dialog still sends";
  EXPECT_EQ(game().getGameState(), GameState::IDLE);
}

// The server took the name while the player was already on the way to another screen: the name
// and code still become the player's, in the profile of whichever screen is current, and stay
// through that screen's next save. Only the old dialog's reaction is gone.
TEST_F(MainScreenTest, ARegistrationAnsweredAfterItsScreenEndedStillGivesThePlayerTheName) {
  // The answer can come at two moments: while the boot loader is current, before the next main
  // screen loads the profile, or after that screen has loaded a profile without a name. The name
  // has to arrive by a different way in each case.
  for (const bool loaderCurrent : {true, false}) {
    SCOPED_TRACE(loaderCurrent ? "answered during the boot loader" : "answered on the next main screen");
    // The first pass leaves Ada registered; without this the second would boot straight to idle
    // and have no dialog to submit from.
    env.preferences.deleteKey("playerData");
    env.http.respond(std::string(apiUrl) + "/register?username=Ada", {200, "", "PROMO1"});
    bootToMain();
    ASSERT_EQ(game().getGameState(), GameState::USERNAME_DIALOG);
    // Keeps the answer back until hold(false), so the test decides which screen is current when it
    // comes in.
    env.http.hold(true);
    object("UsernameInput").getComponent<InputField>()->setText("Ada");
    button("UseUsernameButton").click();
    game().onMenuActionClicked(MenuAction::RESTART_GAME);
    env.runFrame();
    ASSERT_EQ(env.screens.currentIndex(), ConstUtil::LOAD_MAIN_SCENE);
    if (!loaderCurrent) {
      started = false;
      ASSERT_TRUE(runUntilScreen(ConstUtil::MAIN_SCENE));
      // Nothing has been answered yet, so this screen loaded a nameless profile and opened a
      // dialog of its own.
      ASSERT_EQ(game().getGameState(), GameState::USERNAME_DIALOG);
    }
    env.http.hold(false);
    env.runFrame();
    // In the first case the main screen is still to come and finds the name in storage. In the
    // second it is already running, and its dialog must not show the success of a submit it never
    // made.
    if (loaderCurrent) {
      started = false;
      ASSERT_TRUE(runUntilScreen(ConstUtil::MAIN_SCENE));
      EXPECT_EQ(game().getGameState(), GameState::IDLE) << "the next main screen loads the registered profile";
    } else {
      EXPECT_NE(text("UsernameStatus").text(), "sucess") << "the old dialog's reaction is dropped";
    }
    DataController& store = *env.scene().findComponent<DataController>();
    ASSERT_TRUE(store.playerData.has_value());
    EXPECT_EQ(store.playerData->username, "Ada");
    EXPECT_EQ(store.playerData->promoCode, "PROMO1");
    // Saving writes the profile this screen holds in memory. Had the name reached storage alone,
    // this save would overwrite it with the old, empty one.
    store.savePlayerData();
    EXPECT_EQ(stored().at("username"), "Ada");
    EXPECT_EQ(stored().at("promoCode"), "PROMO1");
  }
}

// The code was redeemed on the server, but the player left the settings before the answer: the
// redeemer's reward and its flags reach the main screen's profile and survive its next save.
TEST_F(MainScreenTest, ARedemptionAnsweredAfterItsScreenEndedStillPaysTheRedeemer) {
  PlayerData profile = registered();
  // The player's own code differs from the one redeemed below, and the 5 coins let the reward of
  // 100 show as an addition: 5 + 100 = 105.
  profile.promoCode = "OWN123";
  profile.coins = 5;
  storeProfile(profile);
  env.http.respond(std::string(apiUrl) + "/usePromocode?promocode=FRIEND", {200, "", ""});
  bootToMain();
  game().onMenuActionClicked(MenuAction::START_SETTINGS);
  env.runFrames(3);
  ASSERT_EQ(env.screens.currentIndex(), ConstUtil::SETTINGS_SCENE);
  // From here the answer is held back, so the redemption is still open when the Back button ends
  // the settings screen.
  env.http.hold(true);
  object("CodeInput").getComponent<InputField>()->setText("FRIEND");
  button("CheckCodeButton").click();
  button("BackButton").click();
  env.runFrame();
  started = false;
  ASSERT_TRUE(runUntilScreen(ConstUtil::MAIN_SCENE));
  env.http.hold(false);
  env.runFrame();
  // Looked up only now, because the store belongs to the current main screen and not to the
  // settings screen that sent the request.
  DataController& store = *env.scene().findComponent<DataController>();
  ASSERT_TRUE(store.playerData.has_value());
  EXPECT_EQ(store.playerData->coins, 105);
  EXPECT_TRUE(store.playerData->hasEnteredPromotion);
  EXPECT_TRUE(store.playerData->hasNewUnlock);
  // The main screen's next change is saved on top of the reward, not over it.
  button("StartGameButton").click();
  // Ending the run stores the profile. The character has not climbed, so the run adds no coins and
  // the 105 must come through unchanged.
  game().gameOver();
  EXPECT_EQ(stored().at("coins"), 105);
  EXPECT_EQ(stored().at("hasEnteredPromotion"), true);
  EXPECT_EQ(stored().at("hasNewUnlock"), true);
}

// The two passes differ only in whether the selected chapter is owned. The unlock panel and the
// start button must agree with what the space key does: exactly one of the two is shown.
TEST_F(MainScreenTest, SpaceStartsARunOnlyWhenIdleOnAnOwnedChapter) {
  struct Case {
    bool owned;
    GameState expected;
  };
  for (const Case c : {Case{true, GameState::PLAYING}, Case{false, GameState::IDLE}}) {
    SCOPED_TRACE(c.owned);
    PlayerData profile = registered();
    // Chapter 1 is not in a new profile's list of owned chapters, so it counts as locked unless
    // the next line adds it.
    profile.currentChapterId = 1;
    if (c.owned) profile.purchasedChapters.push_back(1);
    storeProfile(profile);
    bootToMain();
    EXPECT_EQ(object("UnlockChapterPanel").activeSelf(), !c.owned);
    EXPECT_EQ(object("StartGameButton").activeSelf(), c.owned);
    key(Key::Space, true);
    env.runFrame();
    EXPECT_EQ(game().getGameState(), c.expected);
    EXPECT_EQ(object("Player").getComponent<PlayerController>()->gameStarted(), c.owned);
    // Releases the key so that it is not still held down when the next pass boots.
    key(Key::Space, false);
    env.runFrame();
  }
}

TEST_F(MainScreenTest, SpaceDoesNothingOnceDead) {
  storeProfile(registered());
  bootToMain();
  button("StartGameButton").click();
  ASSERT_EQ(game().getGameState(), GameState::PLAYING);
  // displayed() reads the flag that tells a panel's animator to show or hide it, while
  // activeSelf() tells whether the object is switched on at all. The checks after the run use
  // both.
  EXPECT_FALSE(displayed("MenuPanel"));
  EXPECT_TRUE(displayed("ScorePanel"));
  game().gameOver();
  key(Key::Space, true);
  env.runFrames(3);
  EXPECT_EQ(game().getGameState(), GameState::DEAD);
  EXPECT_FALSE(object("MenuPanel").activeSelf());
  EXPECT_TRUE(displayed("GameoverPanel"));
}

TEST_F(MainScreenTest, ARunEndsOnceAndPaysTheNewHighScoreExcess) {
  PlayerData profile = registered();
  // The values are chapter 0, 4 respawns, a high score of 50 and a total of 300. One run of 75
  // points must turn them into 5, 75 and 375, and pay 75 - 50 = 25 coins.
  profile.chapterPlayerData.emplace_back(0, 4, 50, 300);
  storeProfile(profile);
  bootToMain();
  button("StartGameButton").click();
  climb(302.0f);  // 75 points after the frame's small fall
  env.runFrame();
  ASSERT_EQ(game().getCurrentScore(), 75);
  // The end of a run is reported three times, twice within one frame and once after another. Only
  // the first may count; a second would raise respawns to 6 and the total to 450.
  game().gameOver();
  game().gameOver();
  env.runFrame();
  game().gameOver();

  const nlohmann::json record = stored().at("chapterPlayerData").at(0);
  EXPECT_EQ(record.at("respawns"), 5);
  EXPECT_EQ(record.at("highScore"), 75);
  EXPECT_EQ(record.at("totalScore"), 375);
  EXPECT_EQ(stored().at("coins"), 25);
  EXPECT_EQ(text("EndScoreField").text(), "75");
  EXPECT_EQ(text("HighScoreField").text(), "75");
  EXPECT_EQ(text("HighScoreTitleField").text(), "NEW BEST");
  EXPECT_EQ(text("NewCoinsText").text(), "+25");
  const auto& notices = *env.scene().findComponent<AchievementPanelController>();
  // A notice is either on show or queued, so both are added up to find how many the run caused.
  EXPECT_EQ(notices.queuedCount() + (notices.current() ? 1 : 0), 1) << "one notice for one run";
}

TEST_F(MainScreenTest, ARunBelowTheBestPaysOnlyItsCoins) {
  PlayerData profile = registered();
  profile.chapterPlayerData.emplace_back(0, 4, 80, 300);
  storeProfile(profile);
  bootToMain();
  button("StartGameButton").click();
  // Four units make a point: 230 / 4 is 57.5, and the fraction is dropped. That is below the best
  // of 80, so there is no excess to pay and the best stays as it is.
  climb(230.0f);  // 57 points
  env.runFrame();
  game().gameOver();
  EXPECT_EQ(stored().at("coins"), 0);
  EXPECT_EQ(text("HighScoreField").text(), "80");
  EXPECT_EQ(text("HighScoreTitleField").text(), "BEST");
  EXPECT_EQ(text("NewCoinsText").text(), "+0");
}

TEST_F(MainScreenTest, TheRunThatReachesTheCadenceIsFollowedByAnAd) {
  struct Case {
    int respawnsBefore;
    bool adReady;
    int ads;
    bool warns;
  };
  // The run about to end is counted first. 11 becomes 12, where an ad is due; 12 becomes 13, where
  // none is; 23 becomes 24, where one is due again but not ready, so a warning takes its place.
  for (const Case c : {Case{11, true, 1, false}, Case{12, true, 0, false}, Case{23, false, 0, true}}) {
    SCOPED_TRACE(c.respawnsBefore);
    PlayerData profile = registered();
    profile.chapterPlayerData.emplace_back(0, c.respawnsBefore, 0, 0);
    storeProfile(profile);
    env.ads.setReady(c.adReady);
    // The fake ads keep their list across the passes, so each pass counts only what it adds. The
    // log is cleared for the same reason.
    const auto adsBefore = env.ads.shownPlacements().size();
    env.logs.clear();
    bootToMain();
    button("StartGameButton").click();
    game().gameOver();
    EXPECT_EQ(static_cast<int>(env.ads.shownPlacements().size() - adsBefore), c.ads);
    EXPECT_EQ(env.logs.contains("Advertisement is not ready"), c.warns);
    game().onMenuActionClicked(MenuAction::RESTART_GAME);
    env.runFrame();
  }
}

// The ad after a run covers the game-over panel: until it is closed, neither a tap on the hidden
// RESTART nor the space key reaches the game beneath, on this screen or the next.
TEST_F(MainScreenTest, AnAdOnScreenTakesEveryPointerAndKeyUntilItIsClosed) {
  PlayerData profile = registered();
  // With 11 runs behind it, the next one is the twelfth and brings up an ad.
  profile.chapterPlayerData.emplace_back(0, 11, 0, 0);
  storeProfile(profile);
  bootToMain();
  button("StartGameButton").click();
  env.runFrame();
  game().gameOver();
  ASSERT_TRUE(env.ads.isShowing());
  env.runFrames(90);  // the game-over panel has slid in beneath the ad
  const Rect restart = RectTransform::require(object("RestartButton")).rect();
  // Sends real touch events at the middle of the button. A direct click() would skip the input
  // handling, which is the very part an ad has to block.
  const auto tapRestart = [&] {
    const Vec2 at{restart.x + restart.width / 2.0f, restart.y + restart.height / 2.0f};
    env.events.push({InputEvent::Type::TouchDown, Key::Space, 0, at, {}});
    env.events.push({InputEvent::Type::TouchUp, Key::Space, 0, at, {}});
    env.runFrames(3);
  };
  tapRestart();
  EXPECT_EQ(env.screens.currentIndex(), ConstUtil::MAIN_SCENE) << "the tap went to the ad";
  EXPECT_EQ(game().getGameState(), GameState::DEAD);

  // Had the game restarted beneath the ad, the space key would play a run behind it.
  restartToMain();
  // The ad opened on the previous screen is still showing, although the screen beneath it has been
  // replaced.
  ASSERT_EQ(game().getGameState(), GameState::IDLE);
  key(Key::Space, true);
  env.runFrames(3);
  EXPECT_EQ(game().getGameState(), GameState::IDLE) << "space went to the ad";
  // The key has to be let go before the last step, so that pressing it after the ad has closed is
  // a new press.
  key(Key::Space, false);
  env.runFrame();

  env.ads.close();
  key(Key::Space, true);
  env.runFrames(2);
  EXPECT_EQ(game().getGameState(), GameState::PLAYING) << "once closed, the game has the input again";
}

TEST_F(MainScreenTest, AnEndedRunWithoutAChapterRecordWarnsAndRecordsNothing) {
  storeProfile(registered());
  bootToMain();
  button("StartGameButton").click();
  // A store that yields no record for the current chapter: not owned any more, no old record.
  PlayerData& profile = *env.scene().findComponent<DataController>()->playerData;
  // Both lists must be emptied, as owning the chapter or having an old record would each be enough
  // to yield one.
  profile.purchasedChapters.clear();
  profile.chapterPlayerData.clear();
  game().gameOver();
  EXPECT_EQ(game().getGameState(), GameState::DEAD);
  EXPECT_TRUE(env.logs.containsPrefix(LogLevel::Warning, "Could not record the run"));
  EXPECT_TRUE(stored().at("chapterPlayerData").empty());
  // Without a record there is no count of runs that could reach the cadence, so no ad may follow.
  EXPECT_TRUE(env.ads.shownPlacements().empty());
}

TEST_F(MainScreenTest, RestartGoesThroughTheBootLoaderToAFreshMainScreen) {
  storeProfile(registered());
  bootToMain();
  button("StartGameButton").click();
  // About ten points, so that the score of 0 on the next screen shows a fresh start and not a run
  // that never scored.
  climb(40.0f);
  env.runFrame();
  game().gameOver();
  // A marker on the dead screen's service; an address could be reused by the fresh one.
  game().gameObject().setTag("Dead screen");
  button("RestartButton").click();
  env.runFrame();
  EXPECT_EQ(env.screens.currentIndex(), ConstUtil::LOAD_MAIN_SCENE);
  // Unlike the way to the settings or the character customiser, a restart logs no "Loading" line.
  EXPECT_FALSE(env.logs.containsPrefix(LogLevel::Info, "Loading"));
  started = false;
  ASSERT_TRUE(runUntilScreen(ConstUtil::MAIN_SCENE));
  EXPECT_NE(game().gameObject().tag(), "Dead screen");
  EXPECT_EQ(game().getGameState(), GameState::IDLE);
  EXPECT_EQ(game().getCurrentScore(), 0);
  // The profile had no record for the chapter. One run leaves the new record at 2 respawns, not at
  // 1.
  EXPECT_EQ(stored().at("chapterPlayerData").at(0).at("respawns"), 2);
}

TEST_F(MainScreenTest, TheSettingsHintShowsUntilTheSettingsWereOpenedOnce) {
  for (const bool checked : {false, true}) {
    SCOPED_TRACE(checked);
    PlayerData profile = registered();
    profile.hasCheckedSettings = checked;
    storeProfile(profile);
    bootToMain();
    EXPECT_EQ(object("SettingsHint").activeSelf(), !checked);
  }
}

TEST_F(MainScreenTest, SecondaryScreensSaveOnTheWayAndComeBackThroughTheBootLoader) {
  struct Case {
    MenuAction action;
    int screen;
    const char* logLine;
  };
  // The scoreboard has no log line to look for, hence the null, which skips that check.
  for (const Case c : {Case{MenuAction::START_SETTINGS, ConstUtil::SETTINGS_SCENE, "Loading settings"},
                       Case{MenuAction::START_CHARACTER_CUSTOMISER, ConstUtil::CHARACTER_CUSTOMISER_SCENE,
                            "Loading CharacterCustomiser"},
                       Case{MenuAction::START_SCOREBOARD, ConstUtil::SCOREBOARD_SCENE, nullptr}}) {
    SCOPED_TRACE(c.screen);
    // Puts the profile back for each pass; otherwise hasCheckedSettings would still be true from
    // the settings pass when the other screens are checked.
    storeProfile(registered());
    started = false;
    bootToMain();
    env.logs.clear();
    game().onMenuActionClicked(c.action);
    env.runFrame();
    ASSERT_EQ(env.screens.currentIndex(), c.screen);
    if (c.logLine != nullptr) {
      EXPECT_TRUE(env.logs.contains(c.logLine));
    }
    // The flag is read from storage while the new screen is current, so it must have been saved on
    // the way out. Opening the settings sets it; the other two screens leave it false.
    EXPECT_EQ(stored().at("hasCheckedSettings"), c.action == MenuAction::START_SETTINGS);
    env.runFrame();
    button("BackButton").click();
    env.runFrame();
    EXPECT_EQ(env.screens.currentIndex(), ConstUtil::LOAD_MAIN_SCENE);
    started = false;
    ASSERT_TRUE(runUntilScreen(ConstUtil::MAIN_SCENE));
  }
}

// Neither action may leave the screen. With no profile stored the player has no name, so the
// scoreboard is refused, and 9 is a value the menu does not handle. Each only writes a log line.
TEST_F(MainScreenTest, TheScoreboardNeedsARegisteredNameAndUnknownActionsChangeNothing) {
  bootToMain();
  game().onMenuActionClicked(MenuAction::START_SCOREBOARD);
  game().onMenuActionClicked(static_cast<MenuAction>(9));
  // A change of screen takes effect in the next frame, so one has to run before the current screen
  // proves anything.
  env.runFrame();
  EXPECT_EQ(env.screens.currentIndex(), ConstUtil::MAIN_SCENE);
  EXPECT_TRUE(env.logs.contains("Not registered"));
  EXPECT_TRUE(env.logs.contains("Unknown MenuAction"));
  EXPECT_EQ(game().getGameState(), GameState::USERNAME_DIALOG);
}

TEST_F(MainScreenTest, TheCarouselSelectsAndSetsUpChapters) {
  PlayerData profile = registered();
  // Exactly the price of chapter 1, so the purchase must succeed and leave 0 coins.
  profile.coins = 400;
  storeProfile(profile);
  bootToMain();
  button("ScrollRightButton").click();
  // The selection is stored within the click, with no frame in between.
  EXPECT_EQ(stored().at("currentChapterId"), 1);
  EXPECT_TRUE(object("UnlockChapterPanel").activeSelf());
  EXPECT_FALSE(object("StartGameButton").activeSelf());
  EXPECT_EQ(text("NeededCoinsText").text(), "400");
  button("BuyButton").click();
  EXPECT_EQ(stored().at("coins"), 0);
  EXPECT_EQ(text("CoinsText").text(), "0");
  EXPECT_EQ(stored().at("purchasedChapters"), nlohmann::json::array({0, 1}));
  EXPECT_FALSE(object("UnlockChapterPanel").activeSelf());
  EXPECT_TRUE(object("StartGameButton").activeSelf());
  // The announced chapter is last: shown as "soon", never sold.
  waitForCarouselGlide();
  button("ScrollRightButton").click();
  EXPECT_EQ(text("NeededCoinsText").text(), "soon");
  button("BuyButton").click();
  EXPECT_EQ(stored().at("purchasedChapters"), nlohmann::json::array({0, 1}));
  // Two steps lead back from chapter 2 to chapter 0; the third is refused at the first chapter and
  // must not change the selection. Waiting comes first in each round because a scroll during a
  // glide would be refused as well.
  for (int i = 0; i < 3; ++i) {
    waitForCarouselGlide();
    button("ScrollLeftButton").click();
  }
  EXPECT_EQ(stored().at("currentChapterId"), 0);
}

TEST_F(MainScreenTest, TheArrowKeysBrowseTheChaptersAndEnterStartsWhileIdleAsTheButtonsDo) {
  storeProfile(registered());
  bootToMain();
  struct Step {
    Key key;
    int chapter;
    GameState state;
  };
  // The steps run in order on one booted game, and each starts from the chapter and state the
  // previous one left.
  const Step steps[] = {
      {Key::Right, 1, GameState::IDLE},
      {Key::Return, 1, GameState::IDLE},  // not owned: refused as the start button would be
      {Key::Left, 0, GameState::IDLE},
      {Key::Left, 0, GameState::IDLE},  // the first chapter: the carousel refuses
      {Key::Return, 0, GameState::PLAYING},
      {Key::Right, 0, GameState::PLAYING},  // during a run the arrows browse nothing
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(static_cast<int>(step.key));
    // One frame with the key down and one with it up make each step a press of its own, which
    // matters where Left follows Left.
    key(step.key, true);
    env.runFrame();
    key(step.key, false);
    env.runFrame();
    EXPECT_EQ(stored().at("currentChapterId"), step.chapter);
    EXPECT_EQ(game().getGameState(), step.state);
    waitForCarouselGlide();
  }
  EXPECT_FALSE(displayed("MenuPanel"));
}

TEST_F(MainScreenTest, PassingTheBestDuringARunPlaysTheNewBestSoundOnce) {
  struct Case {
    const char* what;
    int best;
    bool soundOn;
    bool heard;
  };
  // With a best of 50 the sound is due once the score passes it, unless sound is off. A best of 0
  // means there is no record to beat, so a first run stays silent.
  const Case cases[] = {
      {"passing the best", 50, true, true},
      {"sound off", 50, false, false},
      {"no best yet", 0, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PlayerData profile = registered();
    profile.soundState = c.soundOn;
    profile.chapterPlayerData.emplace_back(0, 4, c.best, 300);
    storeProfile(profile);
    bootToMain();
    AudioSource& sound = *object("NewBestAudio").getComponent<AudioSource>();
    button("StartGameButton").click();
    climb(4.0f * 40.0f);  // about 40 points: below the best
    env.runFrame();
    EXPECT_FALSE(sound.isPlaying());
    climb(4.0f * 20.0f);  // about 60 points: past it
    env.runFrame();
    // Makes sure the climb really went past 50; otherwise silence in the last two cases would
    // prove nothing.
    ASSERT_GT(game().getCurrentScore(), 50);
    EXPECT_EQ(sound.isPlaying(), c.heard);
    // Stopped by hand so that a second start, after climbing further above the best, would show up
    // as playing.
    sound.stop();
    climb(4.0f * 20.0f);
    env.runFrame();
    EXPECT_FALSE(sound.isPlaying()) << "once per run";
  }
}

TEST_F(MainScreenTest, TheResetKeyWorksOnlyInDeveloperMode) {
  for (const bool developerMode : {false, true}) {
    SCOPED_TRACE(developerMode);
    // Has to be set before booting, because the screen table is built from these settings.
    settings.isDebug = developerMode;
    PlayerData profile = registered();
    profile.coins = 300;
    storeProfile(profile);
    env.logs.clear();
    started = false;
    bootToMain();
    key(Key::M, true);
    // The reset acts in every frame the key is held, not once per press, so three frames give
    // three deletions in developer mode.
    env.runFrames(3);
    key(Key::M, false);
    env.runFrame();
    EXPECT_EQ(env.logs.count("Deleting player-data"), developerMode ? 3 : 0);
    EXPECT_EQ(stored().at("coins"), developerMode ? 0 : 300);
    EXPECT_EQ(stored().at("username"), developerMode ? "" : "Ada");
    EXPECT_EQ(env.ads.testMode(), developerMode);
  }
}

TEST_F(MainScreenTest, TheBootLoaderMeasuresItsMaskAndLoadsAfterItsFirstFrame) {
  boot();
  // The boot loader is current as soon as the game has booted, so its objects can be looked up
  // before any frame has run.
  const LevelLoader& loader = *env.scene().findComponent<LevelLoader>();
  RectTransform& mask = *object("MaskLoader").getComponent<RectTransform>();
  env.runFrame();
  EXPECT_FLOAT_EQ(loader.measuredHeight(), static_cast<float>(env.services.display.height()));
  EXPECT_FLOAT_EQ(mask.offsetMin().y, 0.0f) << "nothing loads in the first frame";
  env.runFrame();
  // The second frame begins the loading, but the boot loader stays current until the main screen
  // takes over in a later frame.
  EXPECT_EQ(env.screens.currentIndex(), ConstUtil::LOAD_MAIN_SCENE);
  started = false;
  EXPECT_TRUE(runUntilScreen(ConstUtil::MAIN_SCENE));
}

// Pictures of the boot mask, the username dialog and idle, kept for a look by eye; probes on the
// panels' edges and labels check that each shows what the screen holds.
TEST_F(MainScreenTest, ScreenshotsOfTheBootMaskTheUsernameDialogAndIdle) {
  // Saves the picture to the test's temporary folder and hands back the same frame for the probes.
  // A failed save is reported but does not stop the remaining checks.
  const auto capture = [this](const char* name) {
    Texture frame = env.captureFrame();
    const auto path = std::filesystem::path(testing::TempDir()) / name;
    EXPECT_TRUE(savePng(frame, path)) << path;
    return frame;
  };
  boot();
  // One frame only: the loading starts in the second, and the picture should show the mask before
  // that.
  env.runFrame();
  {
    const Texture frame = capture("boot_mask.png");
    const FrameProbe probe(frame);
    const Rect mask = object("MaskLoader").getComponent<RectTransform>()->rect();
    // Samples the mask halfway across and 20 pixels in from its edge, and expects the panel's
    // exact colour there.
    EXPECT_EQ(probe.at(mask.x + mask.width / 2.0f, mask.y + 20.0f), Color32::from(Color::fromBytes(31, 44, 84)));
    EXPECT_TRUE(probe.showsImage(object("Logo")));
    EXPECT_TRUE(probe.showsText(object("Title")));
    EXPECT_TRUE(probe.showsText(object("Loading")));
  }
  ASSERT_TRUE(runUntilScreen(ConstUtil::MAIN_SCENE));
  // Gives the panels time to finish sliding in, so that the probes find them at their final place.
  env.runFrames(90);
  {
    const Texture frame = capture("username_dialog.png");
    const FrameProbe probe(frame);
    EXPECT_TRUE(probe.showsImage(object("UsernameDialog")));
    EXPECT_TRUE(probe.showsText(object("Prompt")));
    EXPECT_TRUE(probe.showsText(object("Placeholder")));
    EXPECT_TRUE(probe.showsImage(object("UseUsernameButton")));
    EXPECT_TRUE(probe.showsText(object("UseUsernameButton Caption")));
  }
  // The running screen keeps its dialog; it is the next main screen, after the restart, that loads
  // this profile and goes to idle.
  storeProfile(registered());
  game().onMenuActionClicked(MenuAction::RESTART_GAME);
  env.runFrame();
  started = false;
  ASSERT_TRUE(runUntilScreen(ConstUtil::MAIN_SCENE));
  env.runFrames(90);
  {
    const Texture frame = capture("idle.png");
    const FrameProbe probe(frame);
    // Inside this loop `button` is an object's name and hides the fixture's button() helper. A
    // button's label is a separate object, named after it with " Caption" added.
    for (const char* button : {"StartGameButton", "SettingButton", "CharacterCustomiserButton", "ScoreboardButton"}) {
      EXPECT_TRUE(probe.showsImage(object(button)));
      EXPECT_TRUE(probe.showsText(object(std::string(button) + " Caption")));
    }
    EXPECT_TRUE(probe.showsText(object("CoinsText")));
  }
}

}  // namespace
}  // namespace zr
