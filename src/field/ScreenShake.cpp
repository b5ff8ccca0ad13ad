#include "field/ScreenShake.h"

#include <cmath>

#include "platform/core/Services.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"

namespace zr {

void ScreenShake::shake() {
  if (reducedMotion) return;
  startedAt = services().time.time;
}

void ScreenShake::onUpdate() {
  if (!shaking()) return;
  const float age = services().time.time - startedAt;
  if (age >= shakeSeconds) {
    camera.shakeOffset = {};
    startedAt = -1.0f;
    return;
  }
  // Up and down only: the backdrop is exactly as wide as the view, so a sideways shake would bare
  // a strip of sky colour at the edge. Its reach falls linearly.
  const float reach = amplitude * (1.0f - age / shakeSeconds);
  camera.shakeOffset = {0.0f, reach * std::sin(age * 97.0f)};
}

}  // namespace zr
