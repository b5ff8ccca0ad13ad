#include "platform/ui/Button.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace zr {

void Button::onCreate() {
  element = &RectTransform::require(gameObject());
  element->setPointerTarget(this);
}

void Button::onDestroy() { element->releasePointerTarget(*this); }

void Button::click() {
  if (isInteractable && isActiveAndEnabled()) clicked.invoke();
}

void Button::onPointerClick(Canvas&) { click(); }

}  // namespace zr
