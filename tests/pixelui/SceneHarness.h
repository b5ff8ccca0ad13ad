#pragma once

#include <span>

#include "platform/scene/Scene.h"
#include "support/TestServices.h"

namespace zr::test {

/// One scene with the shared fake services on a phone-sized screen, run by the engine frame by
/// frame (input, per-frame callbacks and routines, canvas layout, end-of-frame routines).
class SceneHarness {
 public:
  explicit SceneHarness(int screenWidth = 1080, int screenHeight = 1920);

  Scene& scene() { return env.scene(); }
  Display& display() { return env.host.display; }
  LogCapture& logLines() { return env.logs; }

  /// Runs one frame with these input events.
  void frame(std::span<const InputEvent> events = {});
  void frames(int count);

 private:
  TestServices env;
};

}  // namespace zr::test
