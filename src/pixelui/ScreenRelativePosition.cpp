#include "pixelui/ScreenRelativePosition.h"

#include "platform/core/Services.h"
#include "platform/render/Display.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace zr {

void ScreenRelativePosition::onStart() {
  screenX = services().display.width();
  screenY = services().display.height();
  rectTrans = &RectTransform::require(gameObject());
  // Its shifts are shares of the screen in pixels, so the element keeps them unscaled.
  rectTrans->setScreenPixelUnits(true);
}

void ScreenRelativePosition::onUpdate() {
  const Vec2 shift{static_cast<float>(screenX) / 100.0f * static_cast<float>(xPercentOffset),
                   static_cast<float>(screenY) / 100.0f * static_cast<float>(yPercentOffset)};
  rectTrans->setOffsetMin(shift);
  rectTrans->setOffsetMax(shift);
}

}  // namespace zr
