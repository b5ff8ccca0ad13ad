/*
 * Makes a button the pointer target of its object's RectTransform and passes accepted clicks on,
 * first to the scene's observers, then to its own listeners.
 */
#include "platform/ui/Button.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/ButtonClickObserver.h"
#include "platform/ui/RectTransform.h"

namespace zr {

void Button::onCreate() {
  element = &RectTransform::require(gameObject());
  element->setPointerTarget(this);
}

void Button::onDestroy() { element->releasePointerTarget(*this); }

void Button::click() {
  // Checked here so that clicks made from code obey it too.
  if (!isInteractable || !isActiveAndEnabled()) return;
  for (ButtonClickObserver* observer : scene().registry<ButtonClickObserver>().items())
    observer->onButtonClicked(*this);
  clicked.invoke();
}

void Button::onPointerClick(Canvas&) { click(); }

}  // namespace zr
