#pragma once

#include <cstddef>
#include <optional>
#include <utility>

#include "data/Replay.h"
#include "data/ThrustCursor.h"
#include "platform/core/Time.h"

namespace zr {

/// Plays a recorded run: as the engine's clock it gives the run's frames their recorded
/// durations, and the character takes each step's recorded thrust. Before the run starts (and
/// after its record ends) frames last what the other clock says.
class ReplayPlayback final : public FrameClock {
 public:
  /// How the played run ended.
  struct Outcome {
    int score = 0;
    int coins = 0;
    /// The step the run ended on; -1 when the record ran out first.
    long long deathStep = -1;
  };

  /// other must outlive the playback.
  ReplayPlayback(Replay replay, FrameClock& other) : run(std::move(replay)), other(other), thrust(run) {}
  ReplayPlayback(const ReplayPlayback&) = delete;
  ReplayPlayback& operator=(const ReplayPlayback&) = delete;

  const Replay& replay() const { return run; }

  /// The run starts: the next frame is its first.
  void begin() { started = true; }
  /// The thrust of the next step; off once the record's steps are spent.
  bool nextThrust() { return thrust.next(); }
  /// Every recorded frame has started.
  bool framesSpent() const { return started && durationIndex >= run.durations().size(); }

  /// The run ended (or could not be played: refuse).
  void finish(Outcome outcome) { end = outcome; }
  void refuse() { refused = true; }
  bool wasRefused() const { return refused; }
  const std::optional<Outcome>& outcome() const { return end; }

  double nextFrameDuration() override;

 private:
  Replay run;
  FrameClock& other;
  bool started = false;
  bool refused = false;
  std::optional<Outcome> end;
  std::size_t durationIndex = 0;
  std::uint32_t framesIntoRun = 0;
  ThrustCursor thrust;
};

}  // namespace zr
