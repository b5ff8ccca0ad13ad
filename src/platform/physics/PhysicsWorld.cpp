/*
 * Owns a Box2D world and the lists of components to synchronise around each step. One contact
 * buffer serves as contact listener, destruction listener and filter, and holds events until
 * deliverEvents passes them to the scene. Components register when they create a body and
 * deregister before destroying it.
 */
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>

#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody2D.h"

namespace zr {

PhysicsWorld::PhysicsWorld(Scene& owner) : scene(owner), world(std::make_unique<b2World>(b2Vec2(0.0f, -9.81f))) {
  world->SetContactListener(&contacts);
  world->SetDestructionListener(&contacts);
  world->SetContactFilter(&contacts);
  rigidbodies.reserve(128);
  standaloneColliders.reserve(64);
}

PhysicsWorld::~PhysicsWorld() = default;

Vec2 PhysicsWorld::gravity() const {
  const b2Vec2 g = world->GetGravity();
  return {g.x, g.y};
}

void PhysicsWorld::setGravity(Vec2 value) { world->SetGravity({value.x, value.y}); }

void PhysicsWorld::step(float dt) {
  for (Collider* c : standaloneColliders) c->beforeStep();
  for (Rigidbody2D* r : rigidbodies) r->beforeStep(dt);
  // Eight velocity and three position iterations.
  world->Step(dt, 8, 3);
  // Standalone colliders are not read back: their transforms lead and the bodies follow.
  for (Rigidbody2D* r : rigidbodies) r->afterStep();
}

void PhysicsWorld::deliverEvents() { contacts.deliver(scene); }

void PhysicsWorld::add(Rigidbody2D& rigidbody) { rigidbodies.push_back(&rigidbody); }
void PhysicsWorld::remove(Rigidbody2D& rigidbody) { std::erase(rigidbodies, &rigidbody); }
void PhysicsWorld::add(Collider& standalone) { standaloneColliders.push_back(&standalone); }
void PhysicsWorld::remove(Collider& standalone) { std::erase(standaloneColliders, &standalone); }

}  // namespace zr
