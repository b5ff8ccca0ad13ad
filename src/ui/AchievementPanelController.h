#pragma once

#include <deque>
#include <optional>
#include <string_view>

#include "platform/scene/Component.h"
#include "platform/ui/PanelAnimator.h"
#include "ui/Achievement.h"

namespace zr {

class Image;
class Text;

/// Reward notices, shown one at a time, oldest first: each slides in, stays for its duration and
/// slides out before the next one starts.
class AchievementPanelController final : public Component {
 public:
  static constexpr std::string_view animatorDisplayedKey = PanelAnimator::displayedParameter;
  /// The show and hide animations take this long; the routines wait for them by this time.
  static constexpr float animationTime = 1.0f;

  /// archievementIcon keeps its picture for notices without an icon of their own; animator is the
  /// panel's own, which slides it in and out.
  AchievementPanelController(Image& archievementIcon, Text& iconText, Text& archievementTitle, PanelAnimator& animator)
      : archievementIcon(archievementIcon), iconText(iconText), archievementTitle(archievementTitle), animator(animator) {}

  /// Queues a notice; it is shown once those before it are done.
  void showAchievement(Achievement achievement);
  /// Drops the waiting notices and hides the one on show.
  void hideAchievementPanel();

  /// Notices waiting to be shown.
  int queuedCount() const { return static_cast<int>(achievementList.size()); }
  /// The notice on show, if any.
  const std::optional<Achievement>& current() const { return currentAchievement; }

 protected:
  void onUpdate() override;

 private:
  Routine showRoutine();
  Routine hideRoutine();

  Image& archievementIcon;
  Text& iconText;
  Text& archievementTitle;
  PanelAnimator& animator;
  std::deque<Achievement> achievementList;
  std::optional<Achievement> currentAchievement;
  /// Game-clock time the current notice became fully shown.
  float lastTimeShown = 0.0f;
  bool isDisplayed = false;
  /// A show or hide routine waits for its animation.
  bool isAnimating = false;
};

}  // namespace zr
