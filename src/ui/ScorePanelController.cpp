#include "ui/ScorePanelController.h"

#include <string>

#include "platform/ui/Text.h"

namespace zr {

void ScorePanelController::showScore() { animator.setBool(isDisplayedKey, true); }

void ScorePanelController::hideScore() { animator.setBool(isDisplayedKey, false); }

void ScorePanelController::setScore(int score, bool isNewBest) {
  scoreText.setText(std::to_string(score));
  // The new-best look is never taken back; the next screen load starts without it.
  if (isNewBest) animator.setBool(isNewBestKey, true);
}

}  // namespace zr
