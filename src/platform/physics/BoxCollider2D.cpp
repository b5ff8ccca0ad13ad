#include "platform/physics/BoxCollider2D.h"

#include <box2d/box2d.h>

#include <cmath>

namespace zr {

void BoxCollider2D::setSize(Vec2 value) {
  boxSize = value;
  rebuild();
}

b2Fixture* BoxCollider2D::createShape(b2Body& body, const b2FixtureDef& def, const Affine2& shapeToBody) const {
  const Vec2 scale = axisScale(shapeToBody);
  const Vec2 centre = shapeToBody.apply(offset());
  // A box is symmetric, so a mirrored axis needs no special care.
  const float turn = std::atan2(shapeToBody.b, shapeToBody.a);
  b2PolygonShape box;
  box.SetAsBox(0.5f * boxSize.x * scale.x, 0.5f * boxSize.y * scale.y, {centre.x, centre.y}, turn);
  b2FixtureDef withShape = def;
  withShape.shape = &box;
  return body.CreateFixture(&withShape);
}

}  // namespace zr
