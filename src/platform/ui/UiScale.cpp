#include "platform/ui/UiScale.h"

#include <algorithm>
#include <cmath>

namespace zr {

UiScale UiScale::unscaled(Vec2 screen) { return {{0.0f, 0.0f, screen.x, screen.y}, 1.0f}; }

UiScale UiScale::forScreen(Vec2 screen, Vec2 reference) {
  if (screen.x <= 0.0f || screen.y <= 0.0f || reference.x <= 0.0f || reference.y <= 0.0f) return unscaled(screen);
  // Wider than the reference: a centred column as high as the screen, whole pixels wide.
  const float widest = std::floor(screen.y * reference.x / reference.y);
  const float width = std::min(screen.x, widest);
  const float left = std::floor((screen.x - width) * 0.5f);
  const float fit = std::min(width / reference.x, screen.y / reference.y);
  return {{left, 0.0f, width, screen.y}, fit >= 1.0f ? std::floor(fit) : fit};
}

int UiScale::glyphScale(int layoutScale) const {
  return std::max(1, static_cast<int>(std::floor(static_cast<float>(layoutScale) * factor)));
}

}  // namespace zr
