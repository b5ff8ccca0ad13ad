#pragma once

#include "platform/core/Math.h"
#include "platform/physics/BodyLink.h"
#include "platform/scene/Component.h"

class b2Body;

namespace zr {

enum class BodyType { Dynamic, Kinematic, Static };

/// A Box2D body for its object. Solid colliders on the object or its children attach to it.
/// The body is created when the component starts, or earlier on first use, and is destroyed
/// with the component. Its position is copied to the transform after every step (z is kept);
/// a transform moved by code is copied to the body before the next step.
class Rigidbody2D final : public Component {
 public:
  BodyType bodyType() const { return type; }
  void setBodyType(BodyType value);
  float mass() const { return bodyMass; }
  /// Mass of a dynamic body; it is kept when colliders are added or removed later.
  void setMass(float value);
  float gravityScale() const { return gravityFactor; }
  void setGravityScale(float value);
  /// Linear damping.
  float drag() const { return linearDrag; }
  void setDrag(float value);
  bool fixedRotation() const { return rotationFixed; }
  void setFixedRotation(bool value);

  /// While off, the body's shapes touch nothing (no collisions, no contact or trigger events); it
  /// keeps its mass and still falls. Contacts it had end at the next step.
  void setCollisionsEnabled(bool value);

  Vec2 position() const;
  Vec2 velocity() const;
  /// Box2D moves a body at most 2 units per step (120 units/s at 1/60 s): keep speeds well below.
  void setVelocity(Vec2 value);
  /// Adds a force at the centre of mass for the next step only (Box2D clears forces after each
  /// step); a continuous force is added on every fixed step.
  void addForce(Vec2 force);
  /// Moves a kinematic body to target over the next step: its velocity becomes
  /// (target - position) / dt for that step and zero after it. Subject to the 2 units per step cap.
  void movePosition(Vec2 target);

  /// The Box2D body, created on first use.
  b2Body& body();

  // Called by PhysicsWorld around each step.
  void beforeStep(float dt);
  void afterStep();
  /// Reapplies the mass after the body's fixtures changed (Box2D recomputes it from densities).
  void applyMass();

 protected:
  void onStart() override { body(); }
  void onDestroy() override;

 private:
  BodyLink link;
  BodyType type = BodyType::Dynamic;
  float bodyMass = 1.0f;
  float gravityFactor = 1.0f;
  float linearDrag = 0.0f;
  bool rotationFixed = false;
  bool moveRequested = false;
  bool moving = false;
  Vec2 moveTarget{};
};

}  // namespace zr
