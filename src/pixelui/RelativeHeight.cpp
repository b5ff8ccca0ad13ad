#include "pixelui/RelativeHeight.h"

#include "pixelui/GrandparentRect.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace zr {

void RelativeHeight::onStart() { startRoutine(applyAfterFirstFrame()); }

Routine RelativeHeight::applyAfterFirstFrame() {
  // The grandparent's size is only known once the first frame has been laid out.
  co_await endOfFrame();
  parentRectTrans = findGrandparentRect(*this, "RelativeHeight");
  if (!parentRectTrans) co_return;
  const float w = parentRectTrans->width();
  const float h = parentRectTrans->height();
  // Measured sizes are screen pixels, so the element keeps them unscaled.
  RectTransform& rect = RectTransform::require(gameObject());
  rect.setScreenPixelUnits(true);
  rect.setSizeDelta({w, h * (static_cast<float>(percentHeight) / 100.0f)});
}

}  // namespace zr
