#pragma once

#include <string_view>

#include "platform/scene/Component.h"
#include "platform/ui/PanelAnimator.h"

namespace zr {

class Text;

/// The player's coin balance; during a run it shows after each pick-up and hides again.
class CoinPanelController final : public Component {
 public:
  static constexpr std::string_view isDisplayedKey = PanelAnimator::displayedParameter;
  /// Seconds the balance stays after a change that asks to hide it again.
  static constexpr int defaultShowTime = 3;

  /// animator is the panel's own, which slides it in and out.
  CoinPanelController(Text& coinsText, PanelAnimator& animator) : coinsText(coinsText), animator(animator) {}

  /// Shows coins; with hideAfterSec the panel hides defaultShowTime seconds from now.
  void setCoins(int coins, bool hideAfterSec);
  /// Slides the panel out.
  void hideCoins();

 protected:
  void onUpdate() override;

 private:
  Text& coinsText;
  PanelAnimator& animator;
  /// Game-clock time of the scheduled hide; 0 means none.
  float nextTimeToHide = 0.0f;
};

}  // namespace zr
