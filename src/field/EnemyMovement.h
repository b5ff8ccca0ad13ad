#pragma once

#include "platform/scene/Component.h"

namespace zr {

class Rigidbody2D;

/// Flies its enemy along its forward direction, one explicit position move per physics step.
class EnemyMovement final : public Component {
 public:
  /// Sets the movement factor; the spawner draws a new one for every enemy.
  void setSpeed(float speed) { this->speed = speed; }
  float getSpeed() const { return speed; }

 protected:
  void onStart() override;
  void onFixedUpdate() override;

 private:
  float speed = 1.0f;
  Rigidbody2D* enemy = nullptr;
};

}  // namespace zr
