#pragma once

#include "platform/core/Math.h"
#include "platform/physics/BodyLink.h"
#include "platform/scene/Component.h"

class b2Body;
class b2Fixture;
struct b2FixtureDef;

namespace zr {

class Rigidbody2D;

/// A collision shape. A solid shape attaches to the nearest Rigidbody2D on its object or up the
/// hierarchy; without one it gets a static body of its own. A trigger (Box2D sensor) always gets
/// a body of its own that follows its transform: a dynamic one without gravity, because Box2D
/// only finds contacts where one side is dynamic and trigger areas must also notice kinematic
/// movers. The shape is built when the component starts and rebuilt when a setting changes.
class Collider : public Component {
 public:
  bool isTrigger() const { return trigger; }
  void setTrigger(bool value);
  /// Centre of the shape in the object's local coordinates.
  Vec2 offset() const { return shapeOffset; }
  void setOffset(Vec2 value);

  /// The body the shape is attached to, or nullptr when it has a body of its own.
  Rigidbody2D* attachedRigidbody() const { return attached; }
  /// True when a Rigidbody2D sits on this object or up the hierarchy (triggers included, though
  /// they keep a body of their own). Two shapes without one never interact.
  bool hasRigidbody() const { return onRigidbody; }
  /// The object that receives contact-begin events: the attached body's object, else this one.
  GameObject& bodyOwner() const;
  /// True when Box2D reported the two shapes touching in its last step. Not a fresh overlap query:
  /// moves made since then are not seen.
  bool isTouching(const Collider& other) const;

  // Called by the physics runtime.
  /// A body of its own follows the transform.
  void beforeStep();
  /// Box2D destroyed the shape together with its body.
  void shapeDestroyed();

 protected:
  void onStart() override { build(); }
  void onDestroy() override;
  /// Rebuilds the shape after a setting changed (no-op before it exists).
  void rebuild();
  /// Creates the fixture on body; shapeToBody maps the object's local coordinates to the body's.
  virtual b2Fixture* createShape(b2Body& body, const b2FixtureDef& def, const Affine2& shapeToBody) const = 0;
  /// Lengths of the two axes of a map, for scaling sizes.
  static Vec2 axisScale(const Affine2& map);

 private:
  void build();
  void tearDown();

  BodyLink ownBody;
  b2Fixture* fixture = nullptr;
  Rigidbody2D* attached = nullptr;
  Vec2 shapeOffset{};
  bool trigger = false;
  bool onRigidbody = false;
};

}  // namespace zr
