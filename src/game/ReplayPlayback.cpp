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

bool ReplayPlayback::nextThrust() {
  const auto& runs = run.thrustRuns();
  // Empty runs (only the first may be) are stepped over.
  while (thrustIndex < runs.size() && stepsIntoRun == runs[thrustIndex]) {
    stepsIntoRun = 0;
    ++thrustIndex;
  }
  if (thrustIndex >= runs.size()) return false;
  ++stepsIntoRun;
  return thrustIndex % 2 == 1;
}

}  // namespace zr
