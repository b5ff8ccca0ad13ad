/*
 * Unpacks groups of equal frame durations: a group of 3 frames returns its seconds three times,
 * then the next begins.
 */
#include "game/ReplayPlayback.h"

namespace zr {

double ReplayPlayback::nextFrameDuration() {
  if (!started || durationIndex >= run.durations().size()) return other.nextFrameDuration();
  const Replay::DurationRun& current = run.durations()[durationIndex];
  if (++framesIntoRun == current.frames) {
    framesIntoRun = 0;
    ++durationIndex;
  }
  return current.seconds;
}

}  // namespace zr
