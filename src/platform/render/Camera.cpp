/*
 * Derives every view measure from one scale, pixelsPerUnit(), so the visible area, field column
 * and coordinate conversions agree for a given screen size. The camera is listed in its scene's
 * registry from creation to destruction.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/Scene.h"

namespace zr {

namespace {

bool usable(Vec2 screenSize) { return screenSize.x > 0.0f && screenSize.y > 0.0f; }

}  // namespace

void Camera::onCreate() { scene().registry<Camera>().add(this); }
void Camera::onDestroy() { scene().registry<Camera>().remove(this); }

// The smaller scale wins: 540x960 gives 48 both ways with the default sizes, while 1920x1080 gives
// 54 by height. Returning 1 for an unusable screen keeps later divisions and the inverse matrix
// valid.
float Camera::pixelsPerUnit(Vec2 screenSize) const {
  if (!usable(screenSize) || viewWidth <= 0.0f) return 1.0f;
  const float byWidth = screenSize.x / viewWidth;
  // A wide screen would show less than minVisibleHeight: fit the height instead.
  const float byHeight = minVisibleHeight > 0.0f ? screenSize.y / minVisibleHeight : byWidth;
  return std::min(byWidth, byHeight);
}

float Camera::orthographicSize(Vec2 screenSize) const {
  if (!usable(screenSize)) return 0.0f;
  return 0.5f * screenSize.y / pixelsPerUnit(screenSize);
}

// Leaves out shakeOffset, unlike worldToScreenMatrix().
Rect Camera::visibleRect(Vec2 screenSize) const {
  const Vec2 centre = transform().position().xy();
  const float scale = pixelsPerUnit(screenSize);
  const Vec2 size = usable(screenSize) ? screenSize / scale : Vec2{};
  return {centre.x - 0.5f * size.x, centre.y - 0.5f * size.y, size.x, size.y};
}

// At 1920x1080 the width is 11.25 * 54 = 607.5, rounded to 608, and the left edge is 656.
Rect Camera::fieldViewport(Vec2 screenSize) const {
  if (!usable(screenSize)) return {};
  const float width = std::min(screenSize.x, std::round(viewWidth * pixelsPerUnit(screenSize)));
  return {std::floor((screenSize.x - width) * 0.5f), 0.0f, width, screenSize.y};
}

Affine2 Camera::worldToScreenMatrix(Vec2 screenSize) const {
  const Vec2 centre = transform().position().xy() + shakeOffset;
  const float scale = pixelsPerUnit(screenSize);
  return {scale, 0.0f, 0.0f, scale, 0.5f * screenSize.x - centre.x * scale, 0.5f * screenSize.y - centre.y * scale};
}

Vec2 Camera::worldToScreen(Vec2 world, Vec2 screenSize) const { return worldToScreenMatrix(screenSize).apply(world); }

Vec2 Camera::screenToWorld(Vec2 screen, Vec2 screenSize) const {
  return worldToScreenMatrix(screenSize).inverse().apply(screen);
}

}  // namespace zr
