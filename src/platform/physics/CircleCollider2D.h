#pragma once

#include "platform/physics/Collider.h"

namespace zr {

/// A circular collision shape of a radius in the object's local units (the larger axis scale
/// applies), centred on the offset.
class CircleCollider2D final : public Collider {
 public:
  float radius() const { return circleRadius; }
  void setRadius(float value);

 protected:
  b2Fixture* createShape(b2Body& body, const b2FixtureDef& def, const Affine2& shapeToBody) const override;

 private:
  float circleRadius = 0.5f;
};

}  // namespace zr
