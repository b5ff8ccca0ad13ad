#pragma once

#include <memory>
#include <vector>

#include "platform/core/Math.h"
#include "platform/physics/ContactBuffer.h"

namespace zr {

class Scene;
class Rigidbody2D;
class Collider;

/// The physics world of one screen (Box2D; one world unit is one metre). Steps once per fixed
/// step; the contact events of a step are buffered and delivered after it.
class PhysicsWorld {
 public:
  explicit PhysicsWorld(Scene& scene);
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;
  ~PhysicsWorld();

  Vec2 gravity() const;
  void setGravity(Vec2 value);

  /// Copies transforms moved by code to their bodies, steps the world by dt, then copies the
  /// bodies' new positions back to their transforms.
  void step(float dt);
  /// Delivers the contact-begin and trigger-exit events buffered since the last delivery.
  void deliverEvents();

  b2World& box2d() { return *world; }
  const b2World& box2d() const { return *world; }

  // Bookkeeping of the components that own bodies.
  void add(Rigidbody2D& rigidbody);
  void remove(Rigidbody2D& rigidbody);
  void add(Collider& standalone);
  void remove(Collider& standalone);
  void forget(const Collider& collider) { contacts.forget(collider); }

 private:
  Scene& scene;
  ContactBuffer contacts;  // outlives the world, which holds it as listener
  std::unique_ptr<b2World> world;
  std::vector<Rigidbody2D*> rigidbodies;
  std::vector<Collider*> standaloneColliders;
};

}  // namespace zr
