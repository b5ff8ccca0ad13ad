/*
 * Lowers its object by speed times the frame's duration, so a speed of 2 drifts two units a second
 * whatever the frame rate.
 */
#include "field/SnowFalling.h"

#include "platform/core/Random.h"
#include "platform/core/Services.h"
#include "platform/core/Time.h"
#include "platform/scene/Transform.h"

namespace zr {

void SnowFalling::onStart() { speed = services().random.range(fallSpeed - fallSpeedDelta, fallSpeed + fallSpeedDelta); }

void SnowFalling::onUpdate() {
  Vec3 position = transform().position();
  position.y -= speed * services().time.deltaTime;
  transform().setPosition(position);
}

}  // namespace zr
