/*
 * Gives a component its Box2D fixture, either on the body of a Rigidbody2D or on a body of its
 * own. Setting changes go through rebuild, which tears the old fixture down and builds a new one.
 * A body of its own is registered with the PhysicsWorld, whose step then calls beforeStep to make
 * the body follow the transform.
 */
#include "platform/physics/Collider.h"

#include <box2d/box2d.h>

#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace zr {

void Collider::setTrigger(bool value) {
  trigger = value;
  rebuild();
}

void Collider::setOffset(Vec2 value) {
  shapeOffset = value;
  rebuild();
}

GameObject& Collider::bodyOwner() const { return attached ? attached->gameObject() : gameObject(); }

Vec2 Collider::axisScale(const Affine2& map) { return {Vec2{map.a, map.b}.length(), Vec2{map.c, map.d}.length()}; }

void Collider::build() {
  PhysicsWorld& physics = scene().physics();
  attached = nullptr;
  Rigidbody2D* nearest = nullptr;
  // The search starts at this object, so its own Rigidbody2D wins over a parent's.
  for (Transform* t = &transform(); t && !nearest; t = t->parent())
    nearest = t->gameObject().getComponent<Rigidbody2D>();
  onRigidbody = nearest != nullptr;
  if (!trigger) attached = nearest;

  b2Body* body = nullptr;
  Affine2 bodyFrame;
  if (attached) {
    body = &attached->body();
    bodyFrame = BodyLink::frameOf(attached->transform());
  } else {
    b2BodyDef def;
    if (trigger) {
      def.type = b2_dynamicBody;
      def.gravityScale = 0.0f;
      def.fixedRotation = true;
    }
    body = &ownBody.create(physics.box2d(), def, transform());
    bodyFrame = BodyLink::frameOf(transform());
    physics.add(*this);
  }

  b2FixtureDef def;
  def.isSensor = trigger;
  def.density = trigger ? 0.0f : 1.0f;  // the body's mass is set by Rigidbody2D
  def.userData.pointer = reinterpret_cast<uintptr_t>(this);
  // The body frame has no scale, so the object's scale stays in this map and reaches the shape's
  // size.
  fixture = createShape(*body, def, bodyFrame.inverse() * transform().localToWorld());
  if (attached) attached->applyMass();
}

void Collider::tearDown() {
  // A body of its own takes the fixture with it. On a shared body only the fixture goes, and the
  // mass data must be worked out again from the shapes left.
  if (ownBody.body()) {
    scene().physics().remove(*this);
    ownBody.destroy(scene().physics().box2d());
  } else if (fixture) {
    fixture->GetBody()->DestroyFixture(fixture);
    attached->applyMass();
  }
  fixture = nullptr;
  attached = nullptr;
}

void Collider::rebuild() {
  if (!fixture) return;
  tearDown();
  build();
}

void Collider::onDestroy() {
  // Ending contacts here can buffer new trigger exits that name this collider, so forget has to
  // come afterwards.
  tearDown();
  scene().physics().forget(*this);
}

// With the pointers cleared, a later tearDown won't touch the freed fixture.
void Collider::shapeDestroyed() {
  fixture = nullptr;
  attached = nullptr;
}

void Collider::beforeStep() { ownBody.pushIfMoved(); }

bool Collider::isTouching(const Collider& other) const {
  if (!fixture || !other.fixture) return false;
  for (const b2ContactEdge* e = fixture->GetBody()->GetContactList(); e; e = e->next) {
    const b2Contact* c = e->contact;
    const b2Fixture* a = c->GetFixtureA();
    const b2Fixture* b = c->GetFixtureB();
    if (c->IsTouching() && ((a == fixture && b == other.fixture) || (a == other.fixture && b == fixture))) return true;
  }
  return false;
}

}  // namespace zr
