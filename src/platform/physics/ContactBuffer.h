#pragma once

#include <box2d/box2d.h>

#include <cstddef>
#include <vector>

namespace zr {

class Collider;
class Scene;

/// Collects Box2D's contact reports while the world steps (and when DestroyBody, DestroyFixture
/// or SetType end contacts outside a step) and hands them to the scene afterwards, when
/// handlers may safely change the world. It also decides which shapes meet at all: as in the
/// usual component engines, two shapes interact only when at least one of them belongs to a
/// Rigidbody2D, so shapes without bodies (pickups, boundaries) never report each other.
class ContactBuffer final : public b2ContactListener, public b2DestructionListener, public b2ContactFilter {
 public:
  ContactBuffer();

  /// Delivers the buffered reports in order, including those raised by the handlers themselves.
  void deliver(Scene& scene);
  /// Drops the reports that name a collider that is going away.
  void forget(const Collider& collider);
  std::size_t pendingCount() const { return pending.size(); }

  void BeginContact(b2Contact* contact) override;
  void EndContact(b2Contact* contact) override;
  void SayGoodbye(b2Joint*) override {}
  void SayGoodbye(b2Fixture* fixture) override;
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;

 private:
  enum class Kind { ContactBegin, TriggerExit };
  struct Report {
    Kind kind = Kind::ContactBegin;
    Collider* own = nullptr;  // nullptr once forgotten
    Collider* other = nullptr;
  };

  std::vector<Report> pending;
};

}  // namespace zr
