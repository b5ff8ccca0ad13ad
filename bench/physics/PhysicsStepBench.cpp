// One fixed step of a play field: a thrusting character, 50 enemies moved every step and 9
// trigger areas they keep crossing, including the delivery of the step's events.
#include <benchmark/benchmark.h>

#include "platform/core/AllocationCounter.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/Scene.h"
#include "support/TestServices.h"

namespace zr {
namespace {

// Flies back and forth across the field by explicit position moves (5 units/s, well under the 2 units per step cap).
class Patrol : public Component {
 protected:
  void onStart() override { body = gameObject().getComponent<Rigidbody2D>(); }
  void onFixedUpdate() override {
    const Vec2 p = body->position();
    if (p.x > 8.0f) direction = -1.0f;
    if (p.x < -8.0f) direction = 1.0f;
    body->movePosition({p.x + direction * 5.0f * services().time.fixedDeltaTime, p.y});
  }

 private:
  Rigidbody2D* body = nullptr;
  float direction = 1.0f;
};

// Holds the character up against gravity with a continuous force.
class Hover : public Component {
 protected:
  void onStart() override { body = gameObject().getComponent<Rigidbody2D>(); }
  void onFixedUpdate() override { body->addForce({0.0f, body->position().y < 0.0f ? 12.0f : 8.0f}); }

 private:
  Rigidbody2D* body = nullptr;
};

class ExitCounter : public Component {
 public:
  long long exits = 0;

 protected:
  void onTriggerExit(const Contact&) override { ++exits; }
};

void populate(Scene& scene) {
  GameObject& player = scene.createObject("player");
  player.setTag("Player");
  player.addComponent<Rigidbody2D>().setFixedRotation(true);
  player.addComponent<BoxCollider2D>().setSize({0.8f, 0.8f});
  player.addComponent<Hover>();
  for (int i = 0; i < 50; ++i) {
    GameObject& enemy = scene.createObject("enemy");
    enemy.setTag("Enemy");
    enemy.transform().setPosition({static_cast<float>(i % 17) - 8.0f, 2.0f + static_cast<float>(i) * 0.7f, 0.0f});
    enemy.addComponent<Rigidbody2D>().setBodyType(BodyType::Kinematic);
    enemy.addComponent<BoxCollider2D>().setSize({0.6f, 0.4f});
    enemy.addComponent<Patrol>();
  }
  for (int i = 0; i < 9; ++i) {
    GameObject& area = scene.createObject("area");
    area.transform().setPosition(
        {static_cast<float>(i % 3) * 6.0f - 6.0f, 4.0f + static_cast<float>(i / 3) * 12.0f, 0.0f});
    auto& circle = area.addComponent<CircleCollider2D>();
    circle.setRadius(1.5f);
    circle.setTrigger(true);
    area.addComponent<ExitCounter>();
  }
}

void BM_PhysicsFixedStep(benchmark::State& state) {
  TestServices env;
  Scene& scene = env.scene();
  populate(scene);
  for (int i = 0; i < 120; ++i) scene.fixedStep();  // warm up: contacts and buffers at steady size
  long long exitsBefore = 0;
  for (const auto& o : scene.allObjects())
    if (auto* c = o->getComponent<ExitCounter>()) exitsBefore += c->exits;
  const std::size_t allocationsBefore = allocationCount();
  long long steps = 0;
  for (auto _ : state) {
    scene.fixedStep();
    ++steps;
  }
  const std::size_t allocated = allocationCount() - allocationsBefore;
  long long exits = -exitsBefore;
  for (const auto& o : scene.allObjects())
    if (auto* c = o->getComponent<ExitCounter>()) exits += c->exits;
  state.counters["bodies"] = scene.physics().box2d().GetBodyCount();
  state.counters["exits_per_step"] = static_cast<double>(exits) / static_cast<double>(steps);
  state.counters["allocations_per_step"] = static_cast<double>(allocated) / static_cast<double>(steps);
}
BENCHMARK(BM_PhysicsFixedStep)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace zr

BENCHMARK_MAIN();
