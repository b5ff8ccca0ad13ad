#pragma once

#include <string_view>

#include "platform/scene/Component.h"
#include "platform/ui/PanelAnimator.h"

namespace zr {

class Text;

/// The score of the run under way, shown while playing.
class ScorePanelController final : public Component {
 public:
  static constexpr std::string_view isDisplayedKey = PanelAnimator::displayedParameter;
  static constexpr std::string_view isNewBestKey = "isNewBest";

  /// animator is the panel's own, which slides it and switches its new-best look.
  ScorePanelController(Text& scoreText, PanelAnimator& animator) : scoreText(scoreText), animator(animator) {}

  /// Slides the panel in.
  void showScore();
  /// Slides the panel out.
  void hideScore();
  /// Shows score; a new best switches the panel to its new-best look for the rest of the screen.
  void setScore(int score, bool isNewBest);

 private:
  Text& scoreText;
  PanelAnimator& animator;
};

}  // namespace zr
