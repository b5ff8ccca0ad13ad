#pragma once

#include "platform/input/EventSource.h"

namespace zr {

class Display;

/// Reads the SDL event queue: keys, text, the left mouse button as touch 0, real touch
/// fingers, window resizes, the app losing the focus or going to the background, and the quit
/// request.
class SdlEventSource final : public EventSource {
 public:
  explicit SdlEventSource(Display& display) : display(display) {}
  void collect(long long frame, std::vector<InputEvent>& out) override;
  bool quitRequested() const override { return quit; }

 private:
  Display& display;
  bool quit = false;
  bool mouseDown = false;
};

}  // namespace zr
