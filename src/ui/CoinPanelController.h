#pragma once

#include "platform/scene/Component.h"

namespace zr {

class PanelAnimator;
class Text;

/// The player's coin balance; during a run it shows after each pick-up and hides again.
class CoinPanelController final : public Component {
 public:
  static constexpr float defaultShowTime = 3.0f;

  CoinPanelController(PanelAnimator& animator, Text& coinsText) : animator(animator), coinsText(coinsText) {}

  /// Shows coins; with hideAfterSec the panel hides defaultShowTime seconds from now.
  void setCoins(int coins, bool hideAfterSec);
  /// Slides the panel out.
  void hideCoins();

 protected:
  void onUpdate() override;

 private:
  PanelAnimator& animator;
  Text& coinsText;
  float nextTimeToHide = 0.0f;
};

}  // namespace zr
