#include "ui/GameoverPanelController.h"

#include <string>

#include "pixelui/PixelPanelGenerator.h"
#include "platform/ui/Button.h"
#include "platform/ui/PanelAnimator.h"
#include "platform/ui/Text.h"

namespace zr {

void GameoverPanelController::init(MenuActionCallback menuAction) {
  fields.restartButton.addListener([this, menuAction] {
    hide();
    menuAction(MenuAction::RESTART_GAME);
  });
  fields.startScoreboardButton.addListener([this, menuAction] {
    hide();
    menuAction(MenuAction::START_SCOREBOARD);
  });
}

void GameoverPanelController::show(int score, int highscore, int newCoins,
                                   const PixelPanelOptions& scoreboardPanelOptions) {
  currentScore = score;
  animator.setBool(PanelAnimator::displayedParameter, true);
  fields.endScoreField.setText(std::to_string(score));
  fields.newCoinsText.setText("+" + std::to_string(newCoins));
  fields.scoreboardButtonPanel.updateColorsAsync(scoreboardPanelOptions, 0.005f);
  const bool isNewBest = score >= highscore;
  fields.highScoreField.setText(std::to_string(isNewBest ? score : highscore));
  fields.highScoreTitleField.setText(isNewBest ? "NEW BEST" : "BEST");
}

void GameoverPanelController::hide() { animator.setBool(PanelAnimator::displayedParameter, false); }

}  // namespace zr
