#pragma once

#include "platform/physics/Collider.h"

namespace zr {

/// A rectangular collision shape of a size in the object's local units, centred on the offset.
class BoxCollider2D final : public Collider {
 public:
  Vec2 size() const { return boxSize; }
  void setSize(Vec2 value);

 protected:
  b2Fixture* createShape(b2Body& body, const b2FixtureDef& def, const Affine2& shapeToBody) const override;

 private:
  Vec2 boxSize{1.0f, 1.0f};
};

}  // namespace zr
