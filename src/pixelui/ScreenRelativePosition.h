#pragma once

#include "platform/scene/Component.h"

namespace zr {

class RectTransform;

/// Shifts the element by a percentage of the screen size every frame: both corner offsets
/// become the shift, so the element covers its anchor rectangle moved by it. The screen size is
/// read once at start.
class ScreenRelativePosition : public Component {
 public:
  int xPercentOffset = 0;
  int yPercentOffset = 0;
  int screenX = 0;
  int screenY = 0;
  RectTransform* rectTrans = nullptr;

 protected:
  void onStart() override;
  void onUpdate() override;
};

}  // namespace zr
