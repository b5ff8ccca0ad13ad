#include "data/ThrustCursor.h"

namespace zr {

bool ThrustCursor::next() {
  const auto& runs = replay->thrustRuns();
  // Empty runs (only the first may be) are stepped over.
  while (runIndex < runs.size() && stepsIntoRun == runs[runIndex]) {
    stepsIntoRun = 0;
    ++runIndex;
  }
  if (runIndex >= runs.size()) return false;
  ++stepsIntoRun;
  // Runs alternate off, on, off...
  return runIndex % 2 == 1;
}

}  // namespace zr
