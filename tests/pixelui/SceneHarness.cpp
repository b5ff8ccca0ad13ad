/*
 * Sets the fake display's size and runs engine frames, queueing a frame's input events before the
 * engine processes that frame.
 */
#include "pixelui/SceneHarness.h"

namespace zr::test {

SceneHarness::SceneHarness(int screenWidth, int screenHeight) { env.host.display.resize(screenWidth, screenHeight); }

void SceneHarness::frame(std::span<const InputEvent> events) {
  for (const InputEvent& e : events) env.events.push(e);
  env.runFrame();
}

void SceneHarness::frames(int count) {
  for (int i = 0; i < count; ++i) frame();
}

}  // namespace zr::test
