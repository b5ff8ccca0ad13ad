#include "pixelui/RelativeWidthController.h"

#include "pixelui/GrandparentRect.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace zr {

void RelativeWidthController::onStart() {
  parentRectTrans = findGrandparentRect(*this, "RelativeWidthController");
  if (!parentRectTrans) return;
  const float w = parentRectTrans->width();
  const float h = parentRectTrans->height();
  // Measured sizes are screen pixels, so the element keeps them unscaled.
  RectTransform& rect = RectTransform::require(gameObject());
  rect.setScreenPixelUnits(true);
  rect.setSizeDelta({w * (static_cast<float>(percentWidth) / 100.0f), h});
}

}  // namespace zr
