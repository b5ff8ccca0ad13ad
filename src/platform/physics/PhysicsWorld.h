#pragma once

#include <memory>

class b2World;

namespace zr {

class Scene;

/// The physics world of one screen (Box2D). Steps once per fixed step; the contact events
/// of a step are buffered and delivered after it.
class PhysicsWorld {
 public:
  explicit PhysicsWorld(Scene& scene);
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;
  ~PhysicsWorld();

  void step(float dt);
  void deliverEvents();

 private:
  Scene& scene;
  std::unique_ptr<b2World> world;
};

}  // namespace zr
