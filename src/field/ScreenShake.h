#pragma once

#include "platform/scene/Component.h"

namespace zr {

class Camera;

/// Shakes the camera's picture for a moment: a displacement that dies away, on a fixed pattern (no
/// draws from the game's random generator). The camera itself does not move.
class ScreenShake final : public Component {
 public:
  /// Largest displacement in world units: two art pixels at 8 pixels a unit.
  static constexpr float amplitude = 0.25f;
  static constexpr float shakeSeconds = 0.3f;

  explicit ScreenShake(Camera& camera) : camera(camera) {}

  /// Starts a shake, or starts it again; with reduced motion nothing happens.
  void shake();
  void setReducedMotion(bool value) { reducedMotion = value; }
  bool shaking() const { return startedAt >= 0.0f; }

 protected:
  void onUpdate() override;

 private:
  Camera& camera;
  float startedAt = -1.0f;
  bool reducedMotion = false;
};

}  // namespace zr
