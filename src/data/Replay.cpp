#include "data/Replay.h"

#include <utility>

namespace zr {

void Replay::reserve(std::size_t frameRoom, std::size_t stepRoom) {
  // A window's frames differ in length, so each may start a run; a thrust run lasts a step at least.
  durationRuns.reserve(frameRoom);
  thrust.reserve(stepRoom);
}

void Replay::addFrame(double seconds) {
  ++frames;
  if (!durationRuns.empty() && durationRuns.back().seconds == seconds) {
    ++durationRuns.back().frames;
    return;
  }
  durationRuns.push_back({seconds, 1});
}

void Replay::addStep(bool on) {
  ++steps;
  // Runs alternate off, on, off...; the first is an "off" run, so the last is "on" when their
  // count is even.
  if (thrust.empty()) thrust.push_back(0);
  const bool lastIsOn = thrust.size() % 2 == 0;
  if (lastIsOn == on)
    ++thrust.back();
  else
    thrust.push_back(1);
}

bool Replay::assign(std::vector<DurationRun> durationList, std::vector<std::uint32_t> thrustList) {
  long long frameTotal = 0;
  for (const DurationRun& run : durationList) {
    if (run.frames == 0) return false;
    frameTotal += run.frames;
  }
  long long stepTotal = 0;
  for (std::size_t i = 0; i < thrustList.size(); ++i) {
    if (thrustList[i] == 0 && i > 0) return false;
    stepTotal += thrustList[i];
  }
  durationRuns = std::move(durationList);
  thrust = std::move(thrustList);
  frames = frameTotal;
  steps = stepTotal;
  return true;
}

}  // namespace zr
