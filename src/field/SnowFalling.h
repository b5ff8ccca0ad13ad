#pragma once

#include "platform/scene/Component.h"

namespace zr {

/// Lets a decoration drift slowly downwards at a speed drawn once from fallSpeed ± fallSpeedDelta.
class SnowFalling final : public Component {
 public:
  /// Units per second; set per object model before the component starts.
  float fallSpeed = 2.0f;
  float fallSpeedDelta = 0.5f;

  /// The drift speed drawn at start (0 before).
  float getSpeed() const { return speed; }

 protected:
  void onStart() override;
  void onUpdate() override;

 private:
  float speed = 0.0f;
};

}  // namespace zr
