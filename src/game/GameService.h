#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "game/CalendarDate.h"
#include "game/GameState.h"
#include "game/RemoteData.h"
#include "platform/scene/Component.h"
#include "ui/MenuAction.h"

namespace zr {

class AchievementPanelController;
class AudioSource;
class MusicSource;
class BackgroundSpawnController;
class BestRunStore;
class ChapterPanelController;
class ChapterTemplate;
class CoinPanelController;
class CoinSpawnController;
class EnemySpawnController;
class GameObject;
class GhostController;
class GameoverPanelController;
class LevelTemplate;
class MenuPanelController;
class PixelPanelGenerator;
class PlayerData;
class PlayerController;
class Replay;
class ReplayPlayback;
class RunRecorder;
class ScorePanelController;
class UnlockChapterPanel;
class UsernameDialogController;
class WebApiClient;
enum class WebResponse;

/// Runs the main screen: wires its components together when it starts, enters the username
/// dialog or idle, starts and ends the one run of the screen's life and carries out the panels'
/// menu actions. The rules of a run (score, levels, rewards, ads) are plain functions in RunRules;
/// GameService applies their decisions to the screen and the profile.
class GameService final : public Component {
 public:
  /// The components of the main screen, wired with its layout.
  struct Parts {
    AchievementPanelController& achievementPanelController;
    MusicSource& backgroundAudio;
    AudioSource& backgroundNoise;
    AudioSource& gameOverAudio;
    WebApiClient& dataController;
    PlayerController& playerController;
    MenuPanelController& menuPanelController;
    GameoverPanelController& gameoverPanelController;
    ScorePanelController& scorePanelController;
    ChapterPanelController& chapterPanelController;
    UsernameDialogController& usernameDialogController;
    BackgroundSpawnController& backgroundSpawnController;
    EnemySpawnController& enemySpawnController;
    CoinPanelController& coinPanelController;
    UnlockChapterPanel& unlockChapterPanel;
    CoinSpawnController& coinSpawnController;
    PixelPanelGenerator& scoreboardBackground;
    RunRecorder& runRecorder;
    GameObject& launchPad;
    GhostController& ghost;
  };

  struct Options {
    /// The advertising service's game identifier.
    std::string gameId;
    /// Developer mode: test ads and the profile reset key (M).
    bool isDebug = false;
    /// Today's local date, for the daily bonus.
    DateSource today = CalendarDate::localToday;
    /// The content's version, which every recorded run names.
    std::uint64_t contentVersion = 0;
    /// Where each chapter's best run is kept; without one none is kept.
    std::shared_ptr<BestRunStore> bestRuns;
    /// A recorded run played instead of the player's input; none in live play.
    std::shared_ptr<ReplayPlayback> playback;
    /// Called with the record of every run when it ends.
    std::function<void(const Replay&)> onRunRecorded;
  };

  GameService(Parts parts, Options options);

  /// Starts the run when the game is idle on an owned chapter; otherwise does nothing.
  void startGame();
  /// Ends the run once: a second report while dead is ignored.
  void gameOver();
  /// Carries out an action reported by the menu or the game-over panel.
  void onMenuActionClicked(MenuAction menuAction);

  GameState getGameState() const { return gameState; }
  int getCurrentScore() const { return currentScore; }
  int getCurrentLevelIdx() const { return currentLevelIdx; }
  int getNextLevelScore() const { return nextLevelScore; }
  int getCurrentCoins() const { return currentCoins; }
  /// The ad cadence holder; none before the screen started.
  const RemoteData* getRemoteData() const { return remoteData.get(); }

 protected:
  void onCreate() override;
  void onStart() override;
  void onUpdate() override;

 private:
  void startGameIdle();
  void startUsernamePanel();
  void onRegister(bool registered);
  void restartGame();
  void startSettings();
  void startCharacterCustomiser();
  void startScoreboard();
  void resetPlayerData();
  void showAchievement(int coinAmount, const std::string& title);
  // Recorded runs (GameServiceReplay.cpp).
  bool preparePlayback();
  void beginRecord();
  void startGhost(const Replay& run);
  void endRecord(bool died, int previousHighScore);

  // Applying the rules of a run and of the idle screen (GameServiceRules.cpp; the rules
  // themselves are in RunRules).
  static bool owns(const PlayerData& playerData, int chapterId);
  void calculateScore();
  void initCurrentChapter();
  void onChapterBought(const ChapterTemplate& chapter);
  void checkIfLastChapterIsBought();
  void initScoreboardButton();
  void updateScrollButtonStates();
  void checkForAchievements();
  void onPromotionCount(WebResponse webResponse, int newPromotionCount);
  void updateCoinPanel();
  void onCoinCollect();
  void showAd();

  int currentScore = 0;
  int currentLevelIdx = 0;
  // The main screen's components, stored once as the layout handed them over.
  Parts parts;
  int nextLevelScore = 0;
  float playerIdlePos = 0.0f;
  int currentCoins = 0;
  GameState gameState = GameState::LOADING;
  std::unique_ptr<RemoteData> remoteData;
  Options options;
};

}  // namespace zr
