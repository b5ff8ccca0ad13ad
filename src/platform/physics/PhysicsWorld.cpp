#include "platform/physics/PhysicsWorld.h"

#include <box2d/box2d.h>

namespace zr {

PhysicsWorld::PhysicsWorld(Scene& owner) : scene(owner), world(std::make_unique<b2World>(b2Vec2(0.0f, -9.81f))) {}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::step(float dt) { world->Step(dt, 8, 3); }

void PhysicsWorld::deliverEvents() {}

}  // namespace zr
