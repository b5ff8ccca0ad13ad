#pragma once

#include "platform/core/Math.h"

class b2Body;
class b2World;
struct b2BodyDef;

namespace zr {

class Transform;

/// A Box2D body placed from a Transform. It remembers the pose it last exchanged with the
/// transform, so that a move made by code in between (setPosition, re-parenting) is noticed and
/// copied to the body before the next step.
class BodyLink {
 public:
  BodyLink() = default;
  BodyLink(const BodyLink&) = delete;
  BodyLink& operator=(const BodyLink&) = delete;

  /// Creates the body at the transform's world position and z turn.
  b2Body& create(b2World& world, b2BodyDef def, Transform& transform);
  void destroy(b2World& world);
  b2Body* body() const { return handle; }

  /// Copies the transform's pose to the body when code moved the transform since the last exchange.
  void pushIfMoved();
  /// Copies the body's position (and its turn, when withTurn) to the transform; z is kept.
  void pull(bool withTurn);

  /// The body frame of a transform: its world position and z turn, without scale.
  static Affine2 frameOf(const Transform& transform);

 private:
  void remember();

  b2Body* handle = nullptr;
  Transform* source = nullptr;
  Vec2 lastPosition{};
  float lastTurn = 0.0f;
};

}  // namespace zr
