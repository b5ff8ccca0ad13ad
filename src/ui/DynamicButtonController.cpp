/*
 * Draws two framed panels at the switch's own size and shows one of them to tell on from off.
 * onCreate looks up the image and the button, the onStart routine draws the panels after the first
 * layout, and init draws them again before it wires the press and picks a panel. setButtonState
 * only swaps between the two stored sprites, so they have to be generated before it is called.
 */
#include "ui/DynamicButtonController.h"

#include <cmath>
#include <utility>

#include "pixelui/ColorUtil.h"
#include "pixelui/PixelPanelUtil.h"
#include "pixelui/SpriteUtil.h"
#include "platform/core/Services.h"
#include "platform/render/Display.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace zr {

namespace {

// Switch frames are half as thick as the frames of the other panels.
constexpr double frameRatio = 0.005;

}  // namespace

void DynamicButtonController::onCreate() {
  buttonStateImage = gameObject().getComponent<Image>();
  button = gameObject().getComponent<Button>();
}

void DynamicButtonController::onStart() { startRoutine(generateOnStart()); }

Routine DynamicButtonController::generateOnStart() {
  // The layout rectangle has its size only once the first frame is laid out.
  co_await endOfFrame();
  generateButtonPixelPanels();
}

void DynamicButtonController::init(std::function<void()> onClick, const std::string& text, bool state) {
  // Has to come before setButtonState, which hands one of these two sprites to the image.
  generateButtonPixelPanels();
  if (button) {
    // With earlier listeners gone, a second init does not make one press fire two callbacks.
    button->removeAllListeners();
    button->addListener(std::move(onClick));
  }
  setButtonState(text, state);
}

void DynamicButtonController::setButtonState(const std::string& text, bool state) {
  buttonText.setText(text);
  if (!buttonStateImage) return;
  buttonStateImage->setColor(ColorUtil::white);
  buttonStateImage->setPreserveAspect(false);
  buttonStateImage->setSprite(state ? buttonOnPixelSprite : buttonOffPixelSprite);
}

SpriteRef DynamicButtonController::shownSprite() const {
  return buttonStateImage ? buttonStateImage->sprite() : nullptr;
}

void DynamicButtonController::generateButtonPixelPanels() {
  // The casts cut fractions, so a width of 160.7 gives 160 pixels; on a display 1920 pixels high
  // the frame is 1920 × 0.005 = 9.6, rounded to 10.
  const RectTransform& rect = RectTransform::require(gameObject());
  const int width = static_cast<int>(rect.width());
  const int height = static_cast<int>(rect.height());
  // std::nearbyint rounds halves to the even neighbour in the default rounding mode.
  const int thickness = static_cast<int>(std::nearbyint(static_cast<double>(services().display.height()) * frameRatio));
  buttonOnPixelSprite = SpriteUtil::texture2DToSprite(
      PixelPanelUtil::generatePixelPanelTexture(ColorUtil::onButton, width, height, thickness));
  buttonOffPixelSprite = SpriteUtil::texture2DToSprite(
      PixelPanelUtil::generatePixelPanelTexture(ColorUtil::offButton, width, height, thickness));
}

}  // namespace zr
