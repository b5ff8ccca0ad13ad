#pragma once

#include <string_view>

#include "platform/scene/Component.h"

namespace zr {

class PanelAnimator;
class Text;

/// The score of the run under way, shown while playing.
class ScorePanelController final : public Component {
 public:
  static constexpr std::string_view isNewBestKey = "isNewBest";

  ScorePanelController(PanelAnimator& animator, Text& scoreText) : animator(animator), scoreText(scoreText) {}

  /// Slides the panel in.
  void showScore();
  /// Slides the panel out.
  void hideScore();
  /// Shows score; a new best switches the panel to its new-best look for the rest of the screen.
  void setScore(int score, bool isNewBest);

 private:
  PanelAnimator& animator;
  Text& scoreText;
};

}  // namespace zr
