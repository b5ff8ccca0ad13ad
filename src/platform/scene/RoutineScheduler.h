#pragma once

#include <vector>

#include "platform/core/Time.h"
#include "platform/scene/Routine.h"

namespace zr {

class Component;

/// Keeps the suspended routines of a scene and resumes them at their points of the frame.
/// Routines are resumed in the order they were started. Steady-state frames do not allocate.
class RoutineScheduler {
 public:
  explicit RoutineScheduler(const Time& time) : clock(time) { entries.reserve(64); }
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;
  ~RoutineScheduler();

  /// Runs the routine up to its first wait; keeps it if it did not finish.
  void start(Component& owner, Routine routine);
  /// Ends every routine of owner. Safe to call from inside one of them.
  void stopAll(const Component& owner);
  /// Resumes routines waiting for the next frame or for seconds that have passed.
  void resumeFrameWaits();
  /// Resumes routines waiting for the end of the frame.
  void resumeEndOfFrame();

  int activeCount() const;
  const Time& time() const { return clock; }

 private:
  struct Entry {
    const Component* owner = nullptr;
    Routine::Handle handle{};
    bool running = false;
    bool cancelled = false;
  };

  void resumeWhere(bool endOfFramePhase);
  void resume(std::size_t index);
  void compact();

  const Time& clock;
  std::vector<Entry> entries;
  bool iterating = false;
};

}  // namespace zr
