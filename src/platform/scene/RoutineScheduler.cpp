/*
 * Keeps coroutine handles with their owners and resumes those whose wait is over. Awaiting stores
 * the wait in the promise, where the two frame passes test it. Frames destroyed during a pass
 * leave empty handles, which compact erases once the pass ends.
 */
#include "platform/scene/RoutineScheduler.h"

#include <algorithm>

namespace zr {

void RoutineAwaiter::await_suspend(Routine::Handle h) const noexcept {
  auto& promise = h.promise();
  const Time& t = promise.scheduler->time();
  // Awaiting seconds(2) at game time 10 gives a wakeTime of 12.
  promise.wait = {kind, t.frameCount, t.time + seconds};
}

RoutineScheduler::~RoutineScheduler() {
  for (auto& e : entries)
    if (e.handle) e.handle.destroy();
}

void RoutineScheduler::start(Component& owner, Routine routine) {
  Routine::Handle h = routine.release();
  if (!h) return;
  // Must be set before the first resume, since await_suspend reads the clock through it.
  h.promise().scheduler = this;
  entries.push_back({&owner, h, false, false});
  resume(entries.size() - 1);
  if (!iterating) compact();
}

void RoutineScheduler::stopAll(const Component& owner) {
  for (auto& e : entries) {
    if (e.owner != &owner || !e.handle) continue;
    // A coroutine cannot be destroyed while its own code is executing, as when a routine stops its
    // owner's routines.
    if (e.running) {
      e.cancelled = true;  // destroyed once it suspends again
    } else {
      e.handle.destroy();
      e.handle = {};
    }
  }
  if (!iterating) compact();
}

void RoutineScheduler::resume(std::size_t index) {
  entries[index].running = true;
  Routine::Handle h = entries[index].handle;
  h.resume();
  // entries may have grown while the routine ran; index stays valid.
  Entry& e = entries[index];
  e.running = false;
  // final_suspend keeps a finished frame alive, so it has to be destroyed here.
  if (h.done() || e.cancelled) {
    h.destroy();
    e.handle = {};
  }
}

void RoutineScheduler::resumeWhere(bool endOfFramePhase) {
  // Holds off compact in start and stopAll, which resumed routines may call; erasing would shift
  // entries under i.
  iterating = true;
  const long long frame = clock.frameCount;
  // Routines started during this pass wait for their own turn; only the ones present now run.
  const std::size_t count = entries.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (!entries[i].handle) continue;
    const RoutineWait& w = entries[i].handle.promise().wait;
    bool due = false;
    switch (w.kind) {
      case RoutineWait::Kind::NextFrame:
        // A routine that suspends in frame 7 is due from frame 8, even if this pass of frame 7 is
        // still to come.
        due = !endOfFramePhase && frame > w.frame;
        break;
      case RoutineWait::Kind::Seconds:
        due = !endOfFramePhase && frame > w.frame && clock.time >= w.wakeTime;
        break;
      case RoutineWait::Kind::EndOfFrame:
        due = endOfFramePhase;
        break;
      case RoutineWait::Kind::None:
        due = false;
        break;
    }
    if (due) resume(i);
  }
  iterating = false;
  compact();
}

void RoutineScheduler::resumeFrameWaits() { resumeWhere(false); }
void RoutineScheduler::resumeEndOfFrame() { resumeWhere(true); }

void RoutineScheduler::compact() {
  std::erase_if(entries, [](const Entry& e) { return !e.handle; });
}

int RoutineScheduler::activeCount() const {
  return static_cast<int>(std::count_if(entries.begin(), entries.end(), [](const Entry& e) { return e.handle; }));
}

}  // namespace zr
