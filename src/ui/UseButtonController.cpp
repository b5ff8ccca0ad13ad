/*
 * Turns an item's stored state into the look of one button: which face is visible, its text and
 * the panel colours. setState and init both end in updateState, which reads only the stored
 * fields, so either may come first. A click hands the stored state to the callback.
 */
#include "ui/UseButtonController.h"

#include <string>
#include <utility>

#include "pixelui/ColorUtil.h"
#include "pixelui/PixelPanelGenerator.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace zr {

namespace {

// Button frames are half as thick as the frames of the panels around them.
constexpr float frameRatio = 0.005f;

}  // namespace

void UseButtonController::onCreate() {
  // init attaches no listener while this pointer is null, so the lookup must run before init.
  useButton = gameObject().getComponent<Button>();
  pixelPanelGenerator = gameObject().getComponent<PixelPanelGenerator>();
  coinImage.gameObject().setActive(false);
  useButtonText.gameObject().setActive(false);
  buyButtonText.gameObject().setActive(false);
}

void UseButtonController::init(SelectCallback onSelect) {
  if (useButton) {
    useButton->removeAllListeners();
    // The state is read at click time, so a later setState needs no new listener.
    useButton->addListener([this, onSelect = std::move(onSelect)] { onSelect(buttonState); });
  }
  updateState();
}

void UseButtonController::setState(UseButtonState state, bool affordable, int cost) {
  buttonState = state;
  canAfford = affordable;
  price = cost;
  updateState();
}

void UseButtonController::updateState() {
  const PixelPanelOptions* colours = nullptr;
  switch (buttonState) {
    case UseButtonState::USING:
    case UseButtonState::PURCHASED:
      useButtonText.setText(buttonState == UseButtonState::USING ? "USING" : "USE");
      colours = buttonState == UseButtonState::USING ? &ColorUtil::unlockedUsing : &ColorUtil::unlockedUse;
      break;
    case UseButtonState::LOCKED:
      buyButtonText.setText(std::to_string(price));
      colours = canAfford ? &ColorUtil::canBuyChapter : &ColorUtil::canNotBuyChapter;
      break;
    default:
      // Leaves the previous look untouched; past the switch, colours is therefore never null.
      return;
  }
  const bool locked = buttonState == UseButtonState::LOCKED;
  // While it buys, the purchase's coin sound is its sound.
  if (useButton) useButton->setSoundsItself(locked);
  // The price and coin show exactly when the use text is hidden.
  useButtonText.gameObject().setActive(!locked);
  coinImage.gameObject().setActive(locked);
  buyButtonText.gameObject().setActive(locked);
  if (pixelPanelGenerator) pixelPanelGenerator->updateColorsAsync(*colours, frameRatio);
}

}  // namespace zr
