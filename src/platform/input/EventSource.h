#pragma once

#include <vector>

#include "platform/input/Input.h"

namespace zr {

/// Where a frame's raw input comes from: the SDL event queue or an input script.
class EventSource {
 public:
  virtual ~EventSource() = default;
  /// Appends the events of frame number frame (1-based) to out.
  virtual void collect(long long frame, std::vector<InputEvent>& out) = 0;
  /// True once the user asked to quit (window closed).
  virtual bool quitRequested() const { return false; }
};

}  // namespace zr
