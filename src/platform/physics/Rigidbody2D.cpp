/*
 * Keeps a Box2D body and a transform in step. The body is created on first demand from the stored
 * settings, so type, mass or drag may be set before it exists. Around each world step, beforeStep
 * pushes a moved transform and turns a requested move into a velocity, and afterStep reads the
 * pose back and ends that move.
 */
#include "platform/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include <cstdint>

#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Scene.h"

namespace zr {

namespace {

b2BodyType toBox2d(BodyType type) {
  switch (type) {
    case BodyType::Kinematic:
      return b2_kinematicBody;
    case BodyType::Static:
      return b2_staticBody;
    case BodyType::Dynamic:
      break;
  }
  return b2_dynamicBody;
}

}  // namespace

// Whoever needs the body first creates it, for example a Collider building its shape.
b2Body& Rigidbody2D::body() {
  if (b2Body* existing = link.body()) return *existing;
  b2BodyDef def;
  def.type = toBox2d(type);
  def.gravityScale = gravityFactor;
  def.linearDamping = linearDrag;
  def.fixedRotation = rotationFixed;
  b2Body& created = link.create(scene().physics().box2d(), def, transform());
  scene().physics().add(*this);
  applyMass();
  return created;
}

void Rigidbody2D::onDestroy() {
  if (!link.body()) return;
  scene().physics().remove(*this);
  link.destroy(scene().physics().box2d());
}

void Rigidbody2D::applyMass() {
  b2Body* b = link.body();
  if (!b || type != BodyType::Dynamic) return;
  // Keep the shapes' centre and let the rotational inertia scale with the chosen mass.
  b->ResetMassData();
  b2MassData data;
  b->GetMassData(&data);
  // Inertia grows in proportion to mass: shapes with mass 2 and inertia 3 get inertia 6 for a
  // chosen mass of 4. The check avoids dividing by zero.
  if (data.mass > 0.0f) data.I *= bodyMass / data.mass;
  data.mass = bodyMass;
  b->SetMassData(&data);
}

void Rigidbody2D::setBodyType(BodyType value) {
  type = value;
  if (b2Body* b = link.body()) {
    b->SetType(toBox2d(value));
    // SetType recomputes the mass from the shapes, so the chosen mass has to be applied again.
    applyMass();
  }
}

void Rigidbody2D::setMass(float value) {
  bodyMass = value;
  applyMass();
}

void Rigidbody2D::setGravityScale(float value) {
  gravityFactor = value;
  if (b2Body* b = link.body()) b->SetGravityScale(value);
}

void Rigidbody2D::setDrag(float value) {
  linearDrag = value;
  if (b2Body* b = link.body()) b->SetLinearDamping(value);
}

void Rigidbody2D::setFixedRotation(bool value) {
  rotationFixed = value;
  if (b2Body* b = link.body()) b->SetFixedRotation(value);
}

void Rigidbody2D::setCollisionsEnabled(bool value) {
  for (b2Fixture* fixture = body().GetFixtureList(); fixture != nullptr; fixture = fixture->GetNext()) {
    b2Filter filter = fixture->GetFilterData();
    // A zero mask shares no bit with any category; the default filter supplies the mask that lets
    // shapes meet again.
    filter.maskBits = value ? b2Filter{}.maskBits : std::uint16_t{0};
    fixture->SetFilterData(filter);
  }
}

Vec2 Rigidbody2D::position() const {
  if (const b2Body* b = link.body()) return {b->GetPosition().x, b->GetPosition().y};
  return transform().position().xy();
}

Vec2 Rigidbody2D::velocity() const {
  if (const b2Body* b = link.body()) return {b->GetLinearVelocity().x, b->GetLinearVelocity().y};
  return {};
}

void Rigidbody2D::setVelocity(Vec2 value) { body().SetLinearVelocity({value.x, value.y}); }

// The true wakes a sleeping body, which would otherwise ignore the force.
void Rigidbody2D::addForce(Vec2 force) { body().ApplyForceToCenter({force.x, force.y}, true); }

void Rigidbody2D::movePosition(Vec2 target) {
  // Creating the body also registers this component, without which beforeStep would not run and
  // the request would wait.
  body();
  moveTarget = target;
  moveRequested = true;
}

void Rigidbody2D::beforeStep(float dt) {
  // This comes first so that the velocity below is measured from the body's latest position.
  link.pushIfMoved();
  if (!moveRequested) return;
  moveRequested = false;
  moving = true;
  const b2Vec2 from = link.body()->GetPosition();
  // Covers the whole distance in one step: from x = 1 to 1.5 with dt = 0.02 takes a velocity of
  // 25.
  link.body()->SetLinearVelocity({(moveTarget.x - from.x) / dt, (moveTarget.y - from.y) / dt});
}

void Rigidbody2D::afterStep() {
  link.pull(type == BodyType::Dynamic && !rotationFixed);
  if (!moving) return;
  moving = false;
  // Without this the body would coast on past the target in the next step.
  link.body()->SetLinearVelocity({0.0f, 0.0f});
}

}  // namespace zr
