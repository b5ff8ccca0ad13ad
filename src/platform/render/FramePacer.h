#pragma once

#include <functional>

namespace zr {

class Display;

/// Holds a windowed game to the display's target frame rate where the renderer does not wait
/// for vsync: after a frame it sleeps away what is left of the frame's share of a second.
class FramePacer {
 public:
  /// now gives seconds on a steady clock; sleep waits that many seconds.
  FramePacer(const Display& display, std::function<double()> now, std::function<void(double)> sleep);
  /// The wall clock and a real sleep.
  explicit FramePacer(const Display& display);

  /// Call once after each frame is presented. A target of 0 or less leaves frames uncapped.
  void endFrame();

 private:
  const Display& display;
  std::function<double()> now;
  std::function<void(double)> sleep;
  double frameStart = -1.0;
};

}  // namespace zr
