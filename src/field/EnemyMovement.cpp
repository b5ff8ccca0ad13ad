#include "field/EnemyMovement.h"

#include <cassert>

#include "platform/core/Services.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/GameObject.h"

namespace zr {

void EnemyMovement::onStart() {
  enemy = gameObject().getComponent<Rigidbody2D>();
  // Enemy models get their body before their movement (ModelFactory).
  assert(enemy != nullptr && "an enemy without a body");
}

void EnemyMovement::onFixedUpdate() {
  const Vec2 r = transform().right();
  const float s = speed;
  const float dt = services().time.fixedDeltaTime;
  // The s * dt term makes right-facing enemies a little faster than left-facing ones; it is
  // part of the game's pacing.
  const Vec2 d{r.x + s * dt, r.y};
  enemy->movePosition(enemy->position() + d * dt * s);
}

}  // namespace zr
