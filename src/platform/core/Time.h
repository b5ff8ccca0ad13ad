#pragma once

namespace zr {

/// The game clock as components see it during one frame.
struct Time {
  /// Seconds on the game clock at the start of the current frame.
  float time = 0.0f;
  /// Duration of the current frame in seconds (clamped after a stall); 0 while the world is paused.
  float deltaTime = 0.0f;
  /// Real duration of the current frame in seconds (clamped after a stall), also while paused.
  float unscaledDeltaTime = 0.0f;
  /// The same duration as the engine counts it, in double: a recorded run keeps it exactly.
  double frameDuration = 0.0;
  /// Length of one physics step in seconds.
  float fixedDeltaTime = 1.0f / 60.0f;
  /// Frames started so far; the first frame is 1.
  long long frameCount = 0;
};

/// Source of real frame durations: the wall clock in a window, a fixed step in headless runs.
class FrameClock {
 public:
  virtual ~FrameClock() = default;
  /// Seconds elapsed since the previous call (the first call returns the nominal frame time).
  virtual double nextFrameDuration() = 0;
};

/// Reproducible clock for headless runs: every frame lasts exactly the same time.
class SimulatedClock final : public FrameClock {
 public:
  explicit SimulatedClock(double frameTime) : frameTime(frameTime) {}
  double nextFrameDuration() override { return frameTime; }

 private:
  double frameTime;
};

/// Wall clock for windowed play, in whole microseconds.
class RealClock final : public FrameClock {
 public:
  RealClock();
  double nextFrameDuration() override;

 private:
  long long last;
  bool first = true;
};

}  // namespace zr
