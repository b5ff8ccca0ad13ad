#include "platform/physics/ContactBuffer.h"

#include "platform/physics/Collider.h"
#include "platform/scene/Contact.h"
#include "platform/scene/Scene.h"

namespace zr {

namespace {

Collider* colliderOf(b2Fixture* fixture) { return reinterpret_cast<Collider*>(fixture->GetUserData().pointer); }

}  // namespace

ContactBuffer::ContactBuffer() { pending.reserve(64); }

void ContactBuffer::BeginContact(b2Contact* contact) {
  b2Fixture* a = contact->GetFixtureA();
  b2Fixture* b = contact->GetFixtureB();
  // Overlaps with trigger areas are not collisions; only their end is reported.
  if (a->IsSensor() || b->IsSensor()) return;
  pending.push_back({Kind::ContactBegin, colliderOf(a), colliderOf(b)});
  pending.push_back({Kind::ContactBegin, colliderOf(b), colliderOf(a)});
}

void ContactBuffer::EndContact(b2Contact* contact) {
  b2Fixture* a = contact->GetFixtureA();
  b2Fixture* b = contact->GetFixtureB();
  if (a->IsSensor()) pending.push_back({Kind::TriggerExit, colliderOf(a), colliderOf(b)});
  if (b->IsSensor()) pending.push_back({Kind::TriggerExit, colliderOf(b), colliderOf(a)});
}

void ContactBuffer::SayGoodbye(b2Fixture* fixture) {
  // The body went first; the collider forgets its reports in its own onDestroy.
  colliderOf(fixture)->shapeDestroyed();
}

void ContactBuffer::forget(const Collider& collider) {
  for (Report& r : pending)
    if (r.own == &collider || r.other == &collider) r.own = nullptr;
}

void ContactBuffer::deliver(Scene& scene) {
  // By index and by copy: a handler may end contacts (SetType) and so append further reports.
  for (std::size_t i = 0; i < pending.size(); ++i) {
    const Report r = pending[i];
    if (!r.own) continue;
    const Contact contact{&r.other->gameObject(), r.other, r.own};
    if (r.kind == Kind::ContactBegin)
      scene.dispatchContactBegin(r.own->bodyOwner(), contact);
    else
      scene.dispatchTriggerExit(r.own->gameObject(), contact);
  }
  pending.clear();
}

bool ContactBuffer::ShouldCollide(b2Fixture* a, b2Fixture* b) {
  if (!b2ContactFilter::ShouldCollide(a, b)) return false;
  return colliderOf(a)->hasRigidbody() || colliderOf(b)->hasRigidbody();
}

}  // namespace zr
