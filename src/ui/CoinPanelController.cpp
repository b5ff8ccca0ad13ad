/*
 * Shows the coin balance on request and checks every frame whether a scheduled hide on the game
 * clock is due.
 */
#include "ui/CoinPanelController.h"

#include <string>

#include "platform/core/Services.h"
#include "platform/core/Time.h"
#include "platform/ui/Text.h"

namespace zr {

void CoinPanelController::setCoins(int coins, bool hideAfterSec) {
  coinsText.setText(std::to_string(coins));
  animator.setBool(isDisplayedKey, true);
  // Without the timed hide an earlier scheduled one stays in place.
  if (hideAfterSec) nextTimeToHide = services().time.time + static_cast<float>(defaultShowTime);
}

void CoinPanelController::hideCoins() { animator.setBool(isDisplayedKey, false); }

void CoinPanelController::onUpdate() {
  // Timed calls at 10 and 12 seconds move the hide from 13 to 15, since the later one overwrites
  // the time.
  if (nextTimeToHide != 0.0f && nextTimeToHide < services().time.time) {
    hideCoins();
    nextTimeToHide = 0.0f;
  }
}

}  // namespace zr
