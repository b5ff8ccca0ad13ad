/*
 * Copies the target's height to the camera each physics step, leaving x and z alone.
 */
#include "field/CameraFollow.h"

#include "platform/scene/Transform.h"

namespace zr {

void CameraFollow::onFixedUpdate() {
  const float targetY = target.position().y;
  Vec3 camera = transform().position();
  if (targetY <= camera.y) return;
  camera.y = targetY;
  transform().setPosition(camera);
}

}  // namespace zr
