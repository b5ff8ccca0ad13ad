/*
 * Climbs two steps up the transform tree and asks that object for its RectTransform. A missing
 * parent, a missing grandparent and a grandparent without the component all end in the same
 * warning and nullptr, so one check is enough for callers.
 */
#include "pixelui/GrandparentRect.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/core/Services.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace zr {

RectTransform* findGrandparentRect(const Component& component, const char* componentName) {
  const Transform* parent = component.transform().parent();
  const Transform* grandparent = parent ? parent->parent() : nullptr;
  RectTransform* rect = grandparent ? grandparent->gameObject().getComponent<RectTransform>() : nullptr;
  if (!rect)
    component.services().log.warning(std::string(componentName) + " on " + component.gameObject().name() +
                                     " has no grandparent layout rectangle; size left as it is");
  return rect;
}

}  // namespace zr
