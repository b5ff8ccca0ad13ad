#pragma once

#include "platform/scene/Component.h"

namespace zr {

class RectTransform;

/// At start, makes the element percentWidth percent of its grandparent's width and as high as
/// the grandparent. Applied once; later changes are not followed.
class RelativeWidthController : public Component {
 public:
  int percentWidth = 100;
  RectTransform* parentRectTrans = nullptr;

 protected:
  void onStart() override;
};

}  // namespace zr
