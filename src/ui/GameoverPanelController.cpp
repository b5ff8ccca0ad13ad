/*
 * Fills the end-of-run panel and moves it in and out through one bool of its animator. init
 * attaches the button handlers, show stores and displays a result, and hide turns the bool off
 * again. The score stays stored after hide, so shareScore uses that of the latest show, or zero
 * before the first.
 */
#include "ui/GameoverPanelController.h"

#include <string>

#include "data/GameSettings.h"
#include "pixelui/ColorUtil.h"
#include "pixelui/PixelPanelGenerator.h"
#include "platform/core/Services.h"
#include "platform/device/ShareService.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace zr {

void GameoverPanelController::init(MenuActionCallback menuAction) {
  // Each handler keeps its own copy of the callback, as the parameter is gone by the time a button
  // is pressed. The panel is told to leave before the game acts.
  fields.restartButton.addListener([this, menuAction] {
    hide();
    menuAction(MenuAction::RESTART_GAME);
  });
  fields.startScoreboardButton.addListener([this, menuAction] {
    hide();
    menuAction(MenuAction::START_SCOREBOARD);
  });
  fields.shareScoreButton.addListener([this] { shareScore(); });
}

void GameoverPanelController::show(int score, int highscore, int newCoins,
                                   const PixelPanelOptions& scoreboardPanelOptions) {
  currentScore = score;
  animator.setBool(isDisplayedKey, true);
  fields.endScoreField.setText(std::to_string(score));
  fields.highScoreField.setText(std::to_string(highscore));
  fields.newCoinsText.setText("+" + std::to_string(newCoins));
  fields.startScoreboardPanel.updateColorsAsync(scoreboardPanelOptions, 0.005f);
  // Drawn while the panel is still below the screen, so the old colours are never seen.
  fields.panelFace.updateColorsAsync(ColorUtil::shadeOf(scoreboardPanelOptions), fields.panelFace.borderRatio);
  // Equalling the best counts as a new best here, unlike the score panel during the run.
  const bool isNewBest = score >= highscore;
  // With a score of 120 against an earlier best of 100, the field was set to 100 above and becomes
  // 120 here.
  if (isNewBest) fields.highScoreField.setText(std::to_string(score));
  fields.newBestImage.setEnabled(isNewBest);
  fields.highScoreTitleField.setText(isNewBest ? "NEW BEST" : "BEST");
}

void GameoverPanelController::hide() { animator.setBool(isDisplayedKey, false); }

void GameoverPanelController::shareScore() {
  services().share.shareText("I just reached a score of " + std::to_string(currentScore) +
                             " in Zephyrun, can you beat me?\n" + settings.linktreeUrl);
}

}  // namespace zr
