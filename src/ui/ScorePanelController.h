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

  explicit ScorePanelController(Text& scoreText) : scoreText(scoreText) {}

  /// Slides the panel in.
  void showScore();
  /// Slides the panel out.
  void hideScore();
  /// Shows score; a new best switches the panel to its new-best look for the rest of the screen.
  void setScore(int score, bool isNewBest);

 protected:
  void onStart() override;

 private:
  Text& scoreText;
  PanelAnimator* animator = nullptr;
};

}  // namespace zr
