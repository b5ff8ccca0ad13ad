#include "pixelui/SceneHarness.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/UiLayer.h"

namespace zr::test {

SceneHarness::SceneHarness(int screenWidth, int screenHeight) : screen(screenWidth, screenHeight) {}

void SceneHarness::frame(std::span<const InputEvent> events) {
  constexpr float frameTime = 1.0f / 60.0f;
  ++time.frameCount;
  time.deltaTime = frameTime;
  time.time += frameTime;
  input.beginFrame(events);
  world.update();
  // Stands in for drawing, which lays the canvases out.
  for (UiLayer* layer : world.registry<UiLayer>().items())
    if (auto* canvas = dynamic_cast<Canvas*>(layer)) canvas->layout();
  world.endOfFrame();
  world.flushDestroyed();
}

void SceneHarness::frames(int count) {
  for (int i = 0; i < count; ++i) frame();
}

}  // namespace zr::test
