#pragma once

namespace zr {

class AchievementPanelController;
class ChapterPanelController;
class CoinPanelController;
class CounterPop;
class GameoverPanelController;
class GameSettings;
class MenuPanelController;
class PausePanel;
class PixelPanelGenerator;
class RunBanner;
class ScorePanelController;
class Scene;
class UnlockChapterPanel;
class UsernameDialogController;
class WebApiClient;
struct Catalog;

/// The panels of the main screen, as the layout built them.
struct MainScreenUi {
  MenuPanelController& menuPanelController;
  ChapterPanelController& chapterPanelController;
  UnlockChapterPanel& unlockChapterPanel;
  UsernameDialogController& usernameDialogController;
  GameoverPanelController& gameoverPanelController;
  ScorePanelController& scorePanelController;
  CoinPanelController& coinPanelController;
  /// Makes the coin counter answer a pick-up in the same frame.
  CounterPop& coinCounterPop;
  AchievementPanelController& achievementPanelController;
  /// The banner across the play field for a new best and each level's name.
  RunBanner& runBanner;
  /// The pixel panel behind the menu's scoreboard button.
  PixelPanelGenerator& scoreboardBackground;
  PausePanel& pausePanel;
};

/// Builds the main screen's canvas with every panel; dataController is the screen's profile store,
/// settings give the game's web page for the score share and must outlive the screen.
MainScreenUi buildMainScreenUi(Scene& scene, const Catalog& catalog, WebApiClient& dataController,
                               const GameSettings& settings);

}  // namespace zr
