#pragma once

#include "data/Replay.h"
#include "platform/scene/Component.h"

namespace zr {

class PlayerController;

/// Records the run under way: each frame's duration and the thrust the character applied in each
/// physics step. Room for ten minutes is reserved when the run starts, so a steady frame
/// allocates nothing.
class RunRecorder final : public Component {
 public:
  /// Frames reserved up front: ten minutes at 60 frames a second.
  static constexpr std::size_t reservedFrames = 36000;

  explicit RunRecorder(const PlayerController& player) : player(player) {}

  /// Starts a record with header's fields; the frames after this one are the run's.
  void begin(const Replay& header);
  /// Ends the record with the run's end: this frame is its last, and a run that ended in a death
  /// ended on the last step recorded.
  const Replay& finish(int score, int coins, bool died);

  bool recording() const { return isRecording; }
  const Replay& record() const { return run; }

 protected:
  void onFixedUpdate() override;
  void onUpdate() override;

 private:
  void addFrame();

  const PlayerController& player;
  Replay run;
  bool isRecording = false;
  long long startFrame = 0;
  long long lastFrameAdded = 0;
};

}  // namespace zr
