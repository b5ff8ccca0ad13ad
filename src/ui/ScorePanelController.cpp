#include "ui/ScorePanelController.h"

#include <string>

#include "platform/ui/PanelAnimator.h"
#include "platform/ui/Text.h"

namespace zr {

void ScorePanelController::showScore() { animator.setBool(PanelAnimator::displayedParameter, true); }

void ScorePanelController::hideScore() { animator.setBool(PanelAnimator::displayedParameter, false); }

void ScorePanelController::setScore(int score, bool isNewBest) {
  scoreText.setText(std::to_string(score));
  if (isNewBest) animator.setBool(isNewBestKey, true);
}

}  // namespace zr
