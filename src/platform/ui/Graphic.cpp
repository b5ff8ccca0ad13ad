/*
 * Links a graphic to its object's RectTransform, and at destruction clears the link unless another
 * graphic has replaced it.
 */
#include "platform/ui/Graphic.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace zr {

void Graphic::onCreate() {
  element = &RectTransform::require(gameObject());
  element->setGraphic(this);
}

void Graphic::onDestroy() {
  if (element->graphic() == this) element->setGraphic(nullptr);
}

}  // namespace zr
