#pragma once

#include "ui/UsernameDialogController.h"

namespace zr {

class AchievementPanelController;
class ChapterPanelController;
class CoinPanelController;
class GameoverPanelController;
class MenuPanelController;
class PixelPanelGenerator;
class ScorePanelController;
class Scene;
class UnlockChapterPanel;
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
  AchievementPanelController& achievementPanelController;
  /// The pixel panel behind the menu's scoreboard button.
  PixelPanelGenerator& scoreboardBackground;
};

/// Builds the main screen's canvas with every panel; registration sends a username to the web
/// API (empty while there is no web client).
MainScreenUi buildMainScreenUi(Scene& scene, const Catalog& catalog, UsernameDialogController::Registration registration);

}  // namespace zr
