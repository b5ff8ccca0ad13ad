#include "game/GameService.h"

#include <utility>

#include "data/ConstUtil.h"
#include "field/CoinSpawnController.h"
#include "field/EnemySpawnController.h"
#include "field/PlayerController.h"
#include "net/GameUtil.h"
#include "net/WebApiClient.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/device/AdService.h"
#include "platform/engine/Display.h"
#include "platform/engine/ScreenManager.h"
#include "platform/engine/Services.h"
#include "platform/input/Input.h"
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

GameService::GameService(Parts parts, Options gameOptions)
    : achievementPanelController(parts.achievementPanelController),
      backgroundAudio(parts.backgroundAudio),
      backgroundNoise(parts.backgroundNoise),
      gameOverAudio(parts.gameOverAudio),
      dataController(parts.dataController),
      playerController(parts.playerController),
      menuPanelController(parts.menuPanelController),
      gameoverPanelController(parts.gameoverPanelController),
      scorePanelController(parts.scorePanelController),
      chapterPanelController(parts.chapterPanelController),
      usernameDialogController(parts.usernameDialogController),
      backgroundSpawnController(parts.backgroundSpawnController),
      enemySpawnController(parts.enemySpawnController),
      coinPanelController(parts.coinPanelController),
      unlockChapterPanel(parts.unlockChapterPanel),
      coinSpawnController(parts.coinSpawnController),
      scoreboardBackground(parts.scoreboardBackground),
      options(std::move(gameOptions)) {}

void GameService::onCreate() {
  services().display.setTargetFrameRate(60);
  services().display.setOrientation(ScreenOrientation::Portrait);
}

void GameService::onStart() {
  gameState = GameState::LOADING;
  currentScore = 0;
  currentLevelIdx = 0;
  remoteData = std::make_unique<RemoteData>(services().reachability, services().remoteSettings, services().log);
  dataController.init();
  PlayerData& playerData = *dataController.playerData;

  unlockChapterPanel.gameObject().setActive(false);
  usernameDialogController.gameObject().setActive(false);
  playerController.init(dataController.getCurrentPlayer(), dataController.getCurrentJetpack(), playerData.soundState,
                        [this] { gameOver(); });
  chapterPanelController.gameObject().setActive(true);
  coinPanelController.setCoins(playerData.coins, false);
  initCurrentChapter();
  chapterPanelController.init(dataController.getChapters(), playerData.currentChapterId,
                              [this](const ChapterTemplate& chapter) {
                                dataController.setCurrentChapter(chapter);
                                initCurrentChapter();
                              });
  menuPanelController.gameObject().setActive(true);
  menuPanelController.init([this](MenuAction action) { onMenuActionClicked(action); });
  // The mark beside the settings button stays until the player has looked there once.
  menuPanelController.showSettingsHint(!playerData.hasCheckedSettings);
  gameoverPanelController.gameObject().setActive(true);
  gameoverPanelController.init([this](MenuAction action) { onMenuActionClicked(action); });

  backgroundAudio.setVolume(0.5f);
  if (!playerData.musicState) backgroundAudio.setMute(true);
  if (!playerData.soundState) {
    backgroundNoise.setMute(true);
    gameOverAudio.setMute(true);
  }

  if (playerData.username.empty())
    startUsernamePanel();
  else
    startGameIdle();
}

void GameService::onUpdate() {
  if (gameState == GameState::PLAYING) calculateScore();
  const Input& input = services().input;
  if (input.isKeyHeld(Key::Space) && gameState == GameState::IDLE) startGame();
  // The desktop keys of the menu take the paths of the buttons they stand for.
  if (gameState == GameState::IDLE)
    if (const auto action = menuActionForKeys(input)) onMenuActionClicked(*action);
  // Replacing the whole profile on one key would wipe a player's purchases, so it is a developer tool.
  if (input.isKeyHeld(Key::M) && options.isDebug) resetPlayerData();
}

void GameService::resetPlayerData() {
  services().log.info("Deleting player-data");
  dataController.playerData = PlayerData{};
  dataController.savePlayerData();
}

void GameService::startUsernamePanel() {
  gameState = GameState::USERNAME_DIALOG;
  usernameDialogController.gameObject().setActive(true);
  usernameDialogController.init([this](bool registered) { onRegister(registered); });
}

void GameService::onRegister(bool registered) {
  if (!registered) return;
  showAchievement(welcomeReward, "Welcome to Zephyrun!");
  dataController.addCoins(welcomeReward);
  usernameDialogController.gameObject().setActive(false);
  dataController.savePlayerData();
  startGameIdle();
}

void GameService::startGameIdle() {
  currentCoins = 0;
  gameState = GameState::IDLE;
  updateScrollButtonStates();
  checkForAchievements();
  services().ads.initialize(options.gameId, options.isDebug);
}

void GameService::startGame() {
  const ChapterTemplate* chapter = dataController.getCurrentChapter();
  if (chapter == nullptr || !owns(*dataController.playerData, chapter->id) || gameState != GameState::IDLE) return;
  playerIdlePos = playerController.transform().position().y;
  playerController.setGameStarted(true);
  menuPanelController.hide();
  chapterPanelController.hide();
  scorePanelController.showScore();
  gameState = GameState::PLAYING;
  backgroundAudio.setVolume(0.1f);
  enemySpawnController.setIsGameStarted(true);
  // The clock ran while the menu was open: the first enemy comes one interval into the run.
  enemySpawnController.restartSpawnClock();
  coinPanelController.hideCoins();
  achievementPanelController.hideAchievementPanel();
  coinSpawnController.init(playerController.gameObject(), dataController.playerData->soundState,
                           [this] { onCoinCollect(); });
}

void GameService::gameOver() {
  if (gameState == GameState::DEAD) return;
  gameState = GameState::DEAD;
  backgroundAudio.stop();
  gameOverAudio.play();
  scorePanelController.hideScore();
  menuPanelController.gameObject().setActive(false);
  gameoverPanelController.gameObject().setActive(true);

  const int chapterId = dataController.playerData->currentChapterId;
  const ChapterPlayerData* record = dataController.getCurrentChapterDataById(chapterId);
  // Without a record (the store yields none) the run pays no high-score bonus and is not counted.
  const int previousHighScore = record != nullptr ? record->highScore : 0;
  int bonus = 0;
  if (record != nullptr && currentScore > previousHighScore) {
    bonus = currentScore - previousHighScore;
    showAchievement(bonus, "New highscore!");
    dataController.addCoins(bonus);
  }
  if (const ChapterTemplate* chapter = dataController.getCurrentChapter()) {
    gameoverPanelController.show(currentScore, previousHighScore, bonus + currentCoins,
                                 chapter->getPixelPanelOptions());
  }
  // Logs a warning and records nothing when the chapter has no record.
  dataController.saveCurrentGame(currentScore);
  if (record != nullptr && record->respawns % remoteData->adsModoloCount == 0) showAd();
}

void GameService::onMenuActionClicked(MenuAction menuAction) {
  switch (menuAction) {
    case MenuAction::SCROLL_CHAPTER_LEFT:
      if (chapterPanelController.scrollLeft()) updateScrollButtonStates();
      return;
    case MenuAction::SCROLL_CHAPTER_RIGHT:
      if (chapterPanelController.scrollRight()) updateScrollButtonStates();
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
      gameoverPanelController.hide();
      startGame();
      return;
    case MenuAction::RESTART_GAME:
      restartGame();
      return;
  }
  services().log.warning("Unknown MenuAction");
}

void GameService::restartGame() { GameUtil::startMain(services().screens); }

void GameService::startSettings() {
  dataController.playerData->hasCheckedSettings = true;
  dataController.savePlayerData();
  services().log.info("Loading settings");
  services().screens.loadScreen(ConstUtil::SETTINGS_SCENE);
}

void GameService::startCharacterCustomiser() {
  dataController.savePlayerData();
  services().log.info("Loading CharacterCustomiser");
  services().screens.loadScreen(ConstUtil::CHARACTER_CUSTOMISER_SCENE);
}

void GameService::startScoreboard() {
  if (dataController.playerData->username.empty()) {
    services().log.warning("Not registered");
    return;
  }
  dataController.savePlayerData();
  services().screens.loadScreen(ConstUtil::SCOREBOARD_SCENE);
}

void GameService::showAchievement(int coinAmount, const std::string& title) {
  achievementPanelController.showAchievement(Achievement(coinAmount, title, noticeSeconds, nullptr));
}

}  // namespace zr
