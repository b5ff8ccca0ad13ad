#include "platform/physics/BodyLink.h"

#include <box2d/box2d.h>

#include <cmath>

#include "platform/scene/Transform.h"

namespace zr {

b2Body& BodyLink::create(b2World& world, b2BodyDef def, Transform& transform) {
  source = &transform;
  remember();
  def.position.Set(lastPosition.x, lastPosition.y);
  def.angle = lastTurn * degToRad;
  handle = world.CreateBody(&def);
  return *handle;
}

void BodyLink::destroy(b2World& world) {
  if (!handle) return;
  world.DestroyBody(handle);
  handle = nullptr;
}

void BodyLink::remember() {
  lastPosition = source->position().xy();
  lastTurn = source->eulerAngles().z;
}

void BodyLink::pushIfMoved() {
  const Vec2 position = source->position().xy();
  const float turn = source->eulerAngles().z;
  if (position == lastPosition && turn == lastTurn) return;
  handle->SetTransform({position.x, position.y}, turn * degToRad);
  // Box2D skips contacts between two sleeping bodies; a moved body must be looked at again.
  handle->SetAwake(true);
  lastPosition = position;
  lastTurn = turn;
}

void BodyLink::pull(bool withTurn) {
  // A sleeping body has not moved.
  if (!handle->IsAwake()) return;
  const b2Vec2 p = handle->GetPosition();
  source->setPosition({p.x, p.y, source->position().z});
  if (withTurn) {
    Vec3 euler = source->eulerAngles();
    euler.z = handle->GetAngle() / degToRad;
    source->setEulerAngles(euler);
  }
  // Read back what the transform holds, so rounding in a parent's inverse is not taken for a move.
  remember();
}

Affine2 BodyLink::frameOf(const Transform& transform) {
  const Vec2 p = transform.position().xy();
  const float turn = transform.eulerAngles().z * degToRad;
  const float c = std::cos(turn), s = std::sin(turn);
  return {c, s, -s, c, p.x, p.y};
}

}  // namespace zr
