#pragma once

#include "platform/scene/Component.h"
#include "ui/MenuAction.h"

namespace zr {

class Button;
class PanelAnimator;
class PixelPanelGenerator;
class Text;
struct PixelPanelOptions;

/// The end of a run: the score, the best so far, the coins won, and the restart and scoreboard
/// buttons.
class GameoverPanelController final : public Component {
 public:
  struct Fields {
    Text& endScoreField;
    Text& highScoreField;
    Text& highScoreTitleField;
    Text& newCoinsText;
    Button& restartButton;
    Button& startScoreboardButton;
    PixelPanelGenerator& scoreboardButtonPanel;
  };

  GameoverPanelController(PanelAnimator& animator, Fields fields) : animator(animator), fields(fields) {}

  /// Wires the restart and scoreboard buttons to menuAction; called once per screen start.
  void init(MenuActionCallback menuAction);
  /// Slides the panel in with a run's result; highscore is the best before this run.
  void show(int score, int highscore, int newCoins, const PixelPanelOptions& scoreboardPanelOptions);
  /// Slides the panel out.
  void hide();

  /// The score of the last show.
  int shownScore() const { return currentScore; }

 private:
  PanelAnimator& animator;
  Fields fields;
  int currentScore = 0;
};

}  // namespace zr
