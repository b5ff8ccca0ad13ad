#include "ui/CoinPanelController.h"

#include <string>

#include "platform/core/Time.h"
#include "platform/engine/Services.h"
#include "platform/ui/PanelAnimator.h"
#include "platform/ui/Text.h"

namespace zr {

void CoinPanelController::setCoins(int coins, bool hideAfterSec) {
  coinsText.setText(std::to_string(coins));
  animator.setBool(PanelAnimator::displayedParameter, true);
  // Without the timed hide an earlier scheduled one stays in place.
  if (hideAfterSec) nextTimeToHide = services().time.time + defaultShowTime;
}

void CoinPanelController::hideCoins() { animator.setBool(PanelAnimator::displayedParameter, false); }

void CoinPanelController::onUpdate() {
  if (nextTimeToHide != 0.0f && nextTimeToHide < services().time.time) {
    hideCoins();
    nextTimeToHide = 0.0f;
  }
}

}  // namespace zr
