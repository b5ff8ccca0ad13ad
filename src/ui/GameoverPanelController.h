#pragma once

#include <string_view>

#include "platform/scene/Component.h"
#include "platform/ui/PanelAnimator.h"
#include "ui/MenuAction.h"

namespace zr {

class Button;
class GameSettings;
class Image;
class PixelPanelGenerator;
class Text;
struct PixelPanelOptions;

/// The end of a run: the score, the best so far, the coins won, and the restart, scoreboard and
/// share buttons.
class GameoverPanelController final : public Component {
 public:
  static constexpr std::string_view isDisplayedKey = PanelAnimator::displayedParameter;

  struct Fields {
    /// The panel's own face, drawn in the chapter's colours on each show.
    PixelPanelGenerator& panelFace;
    Text& endScoreField;
    Text& highScoreField;
    Text& highScoreTitleField;
    Text& newCoinsText;
    /// Shown only for a new best.
    Image& newBestImage;
    Button& restartButton;
    Button& startScoreboardButton;
    /// The scoreboard button's face, recoloured to the chapter on each show.
    PixelPanelGenerator& startScoreboardPanel;
    Button& shareScoreButton;
  };

  /// animator is the panel's own, which slides it in and out; settings gives the game's web page,
  /// which ends the share text.
  GameoverPanelController(Fields fields, PanelAnimator& animator, const GameSettings& settings)
      : fields(fields), animator(animator), settings(settings) {}

  /// Wires the three buttons; restart and scoreboard hand menuAction their action. Called once per
  /// screen start.
  void init(MenuActionCallback menuAction);
  /// Slides the panel in with a run's result, in the chapter's colours (the scoreboard button in
  /// the chapter's fill on the panel in its shade); highscore is the best before this run.
  void show(int score, int highscore, int newCoins, const PixelPanelOptions& scoreboardPanelOptions);
  /// Slides the panel out.
  void hide();
  /// Offers the score of the last show with the game's web page to the share sheet.
  void shareScore();

 private:
  Fields fields;
  PanelAnimator& animator;
  const GameSettings& settings;
  int currentScore = 0;
};

}  // namespace zr
