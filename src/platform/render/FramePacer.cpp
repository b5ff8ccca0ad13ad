#include "platform/render/FramePacer.h"

#include <chrono>
#include <thread>

#include "platform/render/Display.h"

namespace zr {

FramePacer::FramePacer(const Display& display, std::function<double()> now, std::function<void(double)> sleep)
    : display(display), now(std::move(now)), sleep(std::move(sleep)) {}

FramePacer::FramePacer(const Display& display)
    : FramePacer(
          display,
          [] { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); },
          [](double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }) {}

void FramePacer::endFrame() {
  const double end = now();
  if (frameStart >= 0.0 && display.targetFrameRate() > 0) {
    const double left = 1.0 / display.targetFrameRate() - (end - frameStart);
    if (left > 0.0) {
      sleep(left);
      // The next frame starts when this one's share ends, so a late wake-up is not carried on.
      frameStart = end + left;
      return;
    }
  }
  frameStart = end;
}

}  // namespace zr
