/*
 * Places a circle in the body's frame as a Box2D fixture; a changed radius replaces the fixture.
 */
#include "platform/physics/CircleCollider2D.h"

#include <box2d/box2d.h>

#include <algorithm>

namespace zr {

void CircleCollider2D::setRadius(float value) {
  circleRadius = value;
  rebuild();
}

b2Fixture* CircleCollider2D::createShape(b2Body& body, const b2FixtureDef& def, const Affine2& shapeToBody) const {
  const Vec2 scale = axisScale(shapeToBody);
  const Vec2 centre = shapeToBody.apply(offset());
  b2CircleShape circle;
  circle.m_p.Set(centre.x, centre.y);
  // Box2D has no ellipses: radius 0.5 with scales 2 and 3 becomes 1.5.
  circle.m_radius = circleRadius * std::max(scale.x, scale.y);
  b2FixtureDef withShape = def;
  withShape.shape = &circle;
  return body.CreateFixture(&withShape);
}

}  // namespace zr
