#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace zr {

/// A recorded run: what it was played with, and what each frame and each physics step of it was
/// given. The same record played on the same content gives the same run, bit for bit: the frame
/// durations fix the fixed steps and the per-frame clocks, the seed fixes every random draw, and
/// the thrust of each step is what the character applied (however the player's input produced it).
class Replay {
 public:
  /// Frames of equal duration in a row.
  struct DurationRun {
    double seconds = 0.0;
    std::uint32_t frames = 0;
  };

  /// The content the run was played on (ContentVersion): another version plays another game.
  std::uint64_t contentVersion = 0;
  int chapterId = 0;
  int playerId = 0;
  int jetpackId = 0;
  /// The shared generator is seeded with it when the run starts.
  std::uint64_t seed = 0;
  /// The character's place and speed when the run started: it waited on its pad for as long as
  /// the menu was open, and Box2D's settling depends on that.
  float startX = 0.0f;
  float startY = 0.0f;
  float startSpeedX = 0.0f;
  float startSpeedY = 0.0f;
  /// The run's end as recorded: score, coins collected and the step it ended on (-1: the record
  /// stops before the run ended).
  int score = 0;
  int coins = 0;
  long long deathStep = -1;

  /// Room for frames frames and steps steps, so recording them allocates nothing more.
  void reserve(std::size_t frames, std::size_t steps);
  /// Appends a frame of that duration.
  void addFrame(double seconds);
  /// Appends a physics step with the thrust it applied.
  void addStep(bool thrust);

  const std::vector<DurationRun>& durations() const { return durationRuns; }
  /// Steps alternately without and with thrust, without first (that count may be 0).
  const std::vector<std::uint32_t>& thrustRuns() const { return thrust; }
  long long frameCount() const { return frames; }
  long long stepCount() const { return steps; }

  /// Rebuilds a record from its runs, as a file holds them; false when they do not make one
  /// (an empty run other than the first thrust run).
  bool assign(std::vector<DurationRun> durationList, std::vector<std::uint32_t> thrustList);

 private:
  std::vector<DurationRun> durationRuns;
  std::vector<std::uint32_t> thrust;
  long long frames = 0;
  long long steps = 0;
};

}  // namespace zr
