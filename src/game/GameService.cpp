/*
 * Takes the main screen from loading through the username dialog or idle into one run and its end.
 * onStart loads the profile first, then gives the panels and the player callbacks into this class,
 * so menu clicks, chapter choices and the player's death come back here. onUpdate raises the score
 * while PLAYING and looks for a start or a menu key while IDLE. The state decides what is
 * accepted: startGame works only from IDLE, and gameOver ends in DEAD, so another run goes through
 * restartGame.
 */
#include "game/GameService.h"

#include <utility>

#include "data/ConstUtil.h"
#include "field/CoinSpawnController.h"
#include "field/EnemySpawnController.h"
#include "field/PlayerController.h"
#include "game/ReplayPlayback.h"
#include "game/RunRules.h"
#include "net/GameUtil.h"
#include "net/WebApiClient.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/MusicSource.h"
#include "platform/core/Log.h"
#include "platform/core/Services.h"
#include "platform/device/AdService.h"
#include "platform/engine/ScreenManager.h"
#include "platform/input/Input.h"
#include "platform/render/Display.h"
#include "platform/scene/GameObject.h"
#include "ui/AchievementPanelController.h"
#include "ui/ChapterPanelController.h"
#include "ui/CoinPanelController.h"
#include "ui/GameoverPanelController.h"
#include "ui/MenuKeys.h"
#include "ui/MenuPanelController.h"
#include "ui/ScorePanelController.h"
#include "ui/UnlockChapterPanel.h"
#include "ui/UsernameDialogController.h"

namespace zr {

namespace {

// Every notice of the game stays fully shown this long, without an icon of its own.
constexpr int noticeSeconds = 2;
constexpr int welcomeReward = 100;

}  // namespace

GameService::GameService(Parts components, Options gameOptions) : parts(components), options(std::move(gameOptions)) {}

void GameService::onCreate() {
  services().display.setTargetFrameRate(60);
  services().display.setOrientation(ScreenOrientation::Portrait);
}

void GameService::onStart() {
  gameState = GameState::LOADING;
  currentScore = 0;
  currentLevelIdx = 0;
  remoteData = std::make_unique<RemoteData>(services().reachability, services().remoteSettings, services().log);
  parts.dataController.init();
  PlayerData& playerData = *parts.dataController.playerData;
  // Runs before the components are set up because it changes the chapter, character and jetpack in
  // the profile, which the calls below read. It also fills in an empty username, which keeps a
  // playback out of the username dialog.
  if (options.playback && !preparePlayback()) options.playback->refuse();

  // Hidden before initCurrentChapter, which shows this panel again when the current chapter is not
  // owned.
  parts.unlockChapterPanel.gameObject().setActive(false);
  parts.usernameDialogController.gameObject().setActive(false);
  parts.playerController.init(parts.dataController.getCurrentPlayer(), parts.dataController.getCurrentJetpack(),
                              playerData.soundState, [this] { gameOver(); });
  parts.chapterPanelController.gameObject().setActive(true);
  parts.coinPanelController.setCoins(playerData.coins, false);
  initCurrentChapter();
  // The choice is stored before initCurrentChapter runs, since that method asks the data
  // controller for the current chapter instead of taking one.
  parts.chapterPanelController.init(parts.dataController.getChapters(), playerData.currentChapterId,
                                    [this](const ChapterTemplate& chapter) {
                                      parts.dataController.setCurrentChapter(chapter);
                                      initCurrentChapter();
                                    });
  parts.menuPanelController.gameObject().setActive(true);
  parts.menuPanelController.init([this](MenuAction action) { onMenuActionClicked(action); });
  // The mark beside the settings button stays until the player has looked there once.
  parts.menuPanelController.showSettingsHint(!playerData.hasCheckedSettings);
  parts.gameoverPanelController.gameObject().setActive(true);
  parts.gameoverPanelController.init([this](MenuAction action) { onMenuActionClicked(action); });

  parts.backgroundAudio.setVolume(0.5f);
  // The music is muted, not left out: play() below runs with either setting.
  if (!playerData.musicState) parts.backgroundAudio.setMute(true);
  // The chapter's track: it goes on if it was playing, or fades in.
  parts.backgroundAudio.play();
  if (!playerData.soundState) {
    parts.backgroundNoise.setMute(true);
    parts.gameOverAudio.setMute(true);
  }

  if (playerData.username.empty())
    startUsernamePanel();
  else
    startGameIdle();
}

void GameService::onUpdate() {
  // Scored before the playback check below, so a replay that ends in this frame is recorded with
  // the height it has just reached.
  if (gameState == GameState::PLAYING) calculateScore();
  if (options.playback) {
    // A replay takes no input: it starts as soon as it can, and ends with its record.
    if (options.playback->wasRefused()) return;
    if (gameState == GameState::IDLE) startGame();
    // Covers a recorded run that stops without a death; a death goes through gameOver instead. The
    // 0 is never compared with a score, because endRecord returns for a playback before it looks
    // at the best runs.
    if (gameState == GameState::PLAYING && options.playback->framesSpent() && !options.playback->outcome())
      endRecord(false, 0);
    return;
  }
  const Input& input = services().input;
  // Holding the key cannot start a second run, since startGame leaves IDLE. The menu keys below
  // are then skipped in the same frame too.
  if (input.isKeyHeld(Key::Space) && gameState == GameState::IDLE) startGame();
  // The desktop keys of the menu take the paths of the buttons they stand for.
  if (gameState == GameState::IDLE)
    if (const auto action = menuActionForKeys(input)) onMenuActionClicked(*action);
  // Replacing the whole profile on one key would wipe a player's purchases, so it is a developer tool.
  if (input.isKeyHeld(Key::M) && options.isDebug) resetPlayerData();
}

void GameService::resetPlayerData() {
  services().log.info("Deleting player-data");
  parts.dataController.playerData = PlayerData{};
  parts.dataController.savePlayerData();
}

void GameService::startUsernamePanel() {
  gameState = GameState::USERNAME_DIALOG;
  parts.usernameDialogController.gameObject().setActive(true);
  parts.usernameDialogController.init([this](bool registered) { onRegister(registered); });
}

void GameService::onRegister(bool registered) {
  // Without a registration the dialog stays open and the state stays USERNAME_DIALOG, so neither
  // Space nor the menu keys do anything.
  if (!registered) return;
  showAchievement(welcomeReward, "Welcome to Zephyrun!");
  parts.dataController.addCoins(welcomeReward);
  parts.usernameDialogController.gameObject().setActive(false);
  parts.dataController.savePlayerData();
  startGameIdle();
}

void GameService::startGameIdle() {
  currentCoins = 0;
  gameState = GameState::IDLE;
  updateScrollButtonStates();
  checkForAchievements();
  // The ads are initialised on reaching idle, before a run can end and ask for one. A player still
  // in the username dialog has not come this far.
  services().ads.initialize(options.gameId, options.isDebug);
}

void GameService::startGame() {
  const ChapterTemplate* chapter = parts.dataController.getCurrentChapter();
  if (chapter == nullptr || !owns(*parts.dataController.playerData, chapter->id) || gameState != GameState::IDLE)
    return;
  // Comes before the spawners are switched on, because it reseeds the random generator and
  // restarts the fixed steps that the run depends on.
  beginRecord();
  // Read after beginRecord, which in a playback moves the character to the recorded start. The
  // score is measured from this height, so an earlier reading would shift the whole replay's
  // score.
  playerIdlePos = parts.playerController.transform().position().y;
  parts.playerController.setGameStarted(true);
  parts.menuPanelController.hide();
  parts.chapterPanelController.hide();
  parts.scorePanelController.showScore();
  gameState = GameState::PLAYING;
  parts.backgroundAudio.setVolume(0.1f);
  parts.enemySpawnController.setIsGameStarted(true);
  // The clock ran while the menu was open: the first enemy comes one interval into the run.
  parts.enemySpawnController.restartSpawnClock();
  parts.coinPanelController.hideCoins();
  parts.achievementPanelController.hideAchievementPanel();
  parts.coinSpawnController.init(parts.playerController.gameObject(), parts.dataController.playerData->soundState,
                                 [this] { onCoinCollect(); });
}

void GameService::gameOver() {
  if (gameState == GameState::DEAD) return;
  gameState = GameState::DEAD;
  parts.backgroundAudio.stop();
  parts.gameOverAudio.play();
  parts.scorePanelController.hideScore();
  parts.menuPanelController.gameObject().setActive(false);
  parts.gameoverPanelController.gameObject().setActive(true);

  // The old high score is copied out before saveCurrentGame runs, so the bonus, the panel and
  // endRecord all compare this run with the mark that stood before it.
  const int chapterId = parts.dataController.playerData->currentChapterId;
  const ChapterPlayerData* record = parts.dataController.getCurrentChapterDataById(chapterId);
  // Without a record (the store yields none) the run pays no high-score bonus and is not counted.
  const int previousHighScore = record != nullptr ? record->highScore : 0;
  const int bonus = record != nullptr ? RunRules::highScoreBonus(currentScore, previousHighScore) : 0;
  // Only the bonus is paid here, because onCoinCollect has already paid each coin as it was picked
  // up. With 7 coins collected and a bonus of 20, the profile gains 20 now, while the panel shows
  // 27 for the run.
  if (bonus > 0) {
    showAchievement(bonus, "New highscore!");
    parts.dataController.addCoins(bonus);
  }
  if (const ChapterTemplate* chapter = parts.dataController.getCurrentChapter()) {
    parts.gameoverPanelController.show(currentScore, previousHighScore, bonus + currentCoins,
                                       chapter->getPixelPanelOptions());
  }
  // Logs a warning and records nothing when the chapter has no record.
  endRecord(true, previousHighScore);
  parts.dataController.saveCurrentGame(currentScore);
  // The respawn count is in the chapter's record, so without a record there is nothing to test and
  // no ad is shown.
  if (record != nullptr && RunRules::isAdDue(record->respawns, remoteData->adsModoloCount)) showAd();
}

void GameService::onMenuActionClicked(MenuAction menuAction) {
  // There is no default case, which lets a compiler warn when a new MenuAction is not handled.
  // Each case returns, so the warning below is reached only by a value outside the list.
  switch (menuAction) {
    case MenuAction::SCROLL_CHAPTER_LEFT:
      if (parts.chapterPanelController.scrollLeft()) updateScrollButtonStates();
      return;
    case MenuAction::SCROLL_CHAPTER_RIGHT:
      if (parts.chapterPanelController.scrollRight()) updateScrollButtonStates();
      return;
    case MenuAction::START_SETTINGS:
      startSettings();
      return;
    case MenuAction::START_SCOREBOARD:
      startScoreboard();
      return;
    case MenuAction::START_CHARACTER_CUSTOMISER:
      startCharacterCustomiser();
      return;
    case MenuAction::START_GAME:
      // This panel has been active since onStart, so it is hidden before the run begins. If
      // startGame then refuses, for example on a chapter that is not owned, the panel stays
      // hidden.
      parts.gameoverPanelController.hide();
      startGame();
      return;
    case MenuAction::RESTART_GAME:
      restartGame();
      return;
  }
  services().log.warning("Unknown MenuAction");
}

// The fields of the finished run are not reset here; onStart sets the state, score and level when
// the main screen starts again.
void GameService::restartGame() { GameUtil::startMain(services().screens); }

void GameService::startSettings() {
  // onStart reads this flag to decide on the settings hint, so it is saved before the screen is
  // left.
  parts.dataController.playerData->hasCheckedSettings = true;
  parts.dataController.savePlayerData();
  services().log.info("Loading settings");
  services().screens.loadScreen(ConstUtil::SETTINGS_SCENE);
}

void GameService::startCharacterCustomiser() {
  parts.dataController.savePlayerData();
  services().log.info("Loading CharacterCustomiser");
  services().screens.loadScreen(ConstUtil::CHARACTER_CUSTOMISER_SCENE);
}

void GameService::startScoreboard() {
  // An empty username means the player has not registered; the request then ends before anything
  // is saved or loaded.
  if (parts.dataController.playerData->username.empty()) {
    services().log.warning("Not registered");
    return;
  }
  parts.dataController.savePlayerData();
  services().screens.loadScreen(ConstUtil::SCOREBOARD_SCENE);
}

// Only displays the notice. The amount is not paid here, so each caller adds the coins to the
// profile itself.
void GameService::showAchievement(int coinAmount, const std::string& title) {
  parts.achievementPanelController.showAchievement(Achievement(coinAmount, title, noticeSeconds, nullptr));
}

}  // namespace zr
