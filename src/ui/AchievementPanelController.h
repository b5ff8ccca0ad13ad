#pragma once

#include <deque>
#include <optional>

#include "platform/scene/Component.h"
#include "ui/Achievement.h"

namespace zr {

class Image;
class PanelAnimator;
class Text;

/// Reward notices, shown one at a time, oldest first: each slides in, stays for its duration and
/// slides out before the next one starts.
class AchievementPanelController final : public Component {
 public:
  /// The show and hide animations take this long.
  static constexpr float animationTime = 1.0f;

  AchievementPanelController(PanelAnimator& animator, Text& titleText, Text& iconText, Image& iconImage,
                             SpriteRef defaultIcon)
      : animator(animator),
        titleText(titleText),
        iconText(iconText),
        iconImage(iconImage),
        defaultIcon(std::move(defaultIcon)) {}

  /// Queues a notice; it is shown once those before it are done.
  void showAchievement(Achievement achievement);
  /// Drops the waiting notices and hides the one on show.
  void hideAchievementPanel();

  /// Notices waiting to be shown.
  int queuedCount() const { return static_cast<int>(queue.size()); }
  /// The notice on show, if any.
  const std::optional<Achievement>& current() const { return currentAchievement; }

 protected:
  void onUpdate() override;

 private:
  Routine showRoutine();
  Routine hideRoutine();

  PanelAnimator& animator;
  Text& titleText;
  Text& iconText;
  Image& iconImage;
  SpriteRef defaultIcon;
  std::deque<Achievement> queue;
  std::optional<Achievement> currentAchievement;
  bool isAnimating = false;
  bool isDisplayed = false;
  float lastTimeShown = 0.0f;
};

}  // namespace zr
