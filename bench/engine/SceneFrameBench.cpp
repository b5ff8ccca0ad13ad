// One headless frame of a busy scene without rendering, and proof that a steady-state frame
// of the scene runtime does not allocate.
#include <benchmark/benchmark.h>

#include "platform/core/AllocationCounter.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Scene.h"
#include "support/TestServices.h"

namespace zr {
namespace {

class Spinner : public Component {
 protected:
  void onUpdate() override {
    Vec3 e = transform().localEulerAngles();
    e.z += 90.0f * services().time.deltaTime;
    transform().setLocalEulerAngles(e);
  }
};

class Waiter : public Component {
 public:
  Routine wait() {
    for (;;) co_await seconds(0.25f);
  }

 protected:
  void onStart() override { startRoutine(wait()); }
};

// 300 objects: 200 with sprites, 50 of those with per-frame components, 50 with a waiting routine.
void populate(Scene& scene) {
  auto sprite = Sprite::create(std::make_shared<Texture>(8, 8), {0.5f, 0.5f}, 8.0f);
  for (int i = 0; i < 300; ++i) {
    GameObject& o = scene.createObject("object");
    o.transform().setPosition({static_cast<float>(i % 11), static_cast<float>(i / 11), 0.0f});
    if (i < 200) o.addComponent<SpriteRenderer>().sprite = sprite;
    if (i < 50) o.addComponent<Spinner>();
    if (i >= 250) o.addComponent<Waiter>();
  }
}

void BM_SceneFrame(benchmark::State& state) {
  TestServices env;
  populate(env.scene());
  env.runFrames(10);
  const std::size_t before = allocationCount();
  long long frames = 0;
  for (auto _ : state) {
    env.runFrame();
    ++frames;
  }
  const std::size_t allocated = allocationCount() - before;
  state.counters["allocations_per_frame"] = static_cast<double>(allocated) / static_cast<double>(frames);
  state.counters["routines"] = env.scene().routines().activeCount();
}
BENCHMARK(BM_SceneFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zr

BENCHMARK_MAIN();
