/*
 * Runs queued notices through states polled at each update: nothing starts while an animation is
 * awaited, a displayed notice is timed against the game clock, and otherwise the front of the
 * queue is taken and shown. The two routines set the flags around their waits, so a notice's
 * duration starts after its slide in.
 */
#include "ui/AchievementPanelController.h"

#include <string>

#include "platform/core/Services.h"
#include "platform/core/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace zr {

void AchievementPanelController::showAchievement(Achievement achievement) {
  achievementList.push_back(std::move(achievement));
}

void AchievementPanelController::hideAchievementPanel() {
  achievementList.clear();
  startRoutine(hideRoutine());
}

void AchievementPanelController::onUpdate() {
  if (isAnimating) return;
  if (isDisplayed) {
    // With no notice current a hide was asked for while a show ran; the hide ends the display.
    if (currentAchievement &&
        services().time.time >= lastTimeShown + static_cast<float>(currentAchievement->showDuration)) {
      // Fully shown at 10 s with a duration of 3, a notice starts to leave on the first free
      // update at 13 s or later.
      startRoutine(hideRoutine());
    }
    return;
  }
  if (achievementList.empty()) return;
  currentAchievement = std::move(achievementList.front());
  achievementList.pop_front();
  if (currentAchievement->customIcon) archievementIcon.setSprite(currentAchievement->customIcon);
  archievementTitle.setText(currentAchievement->title);
  iconText.setText("+" + std::to_string(currentAchievement->coinAmount));
  startRoutine(showRoutine());
}

Routine AchievementPanelController::showRoutine() {
  isAnimating = true;
  animator.setBool(animatorDisplayedKey, true);
  co_await seconds(animationTime);
  isDisplayed = true;
  lastTimeShown = services().time.time;
  isAnimating = false;
}

Routine AchievementPanelController::hideRoutine() {
  isAnimating = true;
  // Cleared before the wait, so current() is already empty while the panel slides out.
  currentAchievement.reset();
  lastTimeShown = 0.0f;
  animator.setBool(animatorDisplayedKey, false);
  co_await seconds(animationTime);
  isDisplayed = false;
  isAnimating = false;
}

}  // namespace zr
