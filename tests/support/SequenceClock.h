#pragma once

#include <deque>
#include <initializer_list>

#include "platform/core/Time.h"

namespace zr {

/// The tests' frame clock: queued frame durations first, one per frame (a stall, a resume), then
/// the nominal frame time for every frame after them.
class SequenceClock final : public FrameClock {
 public:
  explicit SequenceClock(double frameTime) : frameTime(frameTime) {}

  /// Queues durations for the next frames, in order.
  void queue(std::initializer_list<double> durations) { pending.insert(pending.end(), durations); }

  double nextFrameDuration() override {
    if (pending.empty()) return frameTime;
    const double next = pending.front();
    pending.pop_front();
    return next;
  }

 private:
  double frameTime;
  std::deque<double> pending;
};

}  // namespace zr
