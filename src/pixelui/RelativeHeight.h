#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Routine.h"

namespace zr {

class RectTransform;

/// Once the first frame has been laid out, makes the element as wide as its grandparent and
/// percentHeight percent of the grandparent's height. Applied once; later changes are not followed.
class RelativeHeight : public Component {
 public:
  int percentHeight = 100;
  RectTransform* parentRectTrans = nullptr;

 protected:
  void onStart() override;

 private:
  Routine applyAfterFirstFrame();
};

}  // namespace zr
