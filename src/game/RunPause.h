#pragma once

#include "platform/scene/Component.h"

namespace zr {

class DataController;
class GameService;
class PausePanel;

/// Pauses a run when the app loses the focus, is minimised or goes to the background, and on
/// Escape or P: the world and the audio stop and the profile is saved. The pause screen waits for
/// a tap (or Space, Return, Escape or P), then counts 3-2-1 in real time before the world moves.
class RunPause final : public Component {
 public:
  static constexpr float countdownSeconds = 3.0f;

  RunPause(const GameService& gameService, DataController& dataController, PausePanel& panel)
      : gameService(gameService), dataController(dataController), panel(panel) {}

  bool paused() const { return phase != Phase::Running; }

 protected:
  void onUpdate() override;

 private:
  enum class Phase { Running, Paused, CountingDown };

  void pause();
  void showPaused();
  void startCountdown();
  void resume();

  const GameService& gameService;
  DataController& dataController;
  PausePanel& panel;
  Phase phase = Phase::Running;
  float countdownLeft = 0.0f;
};

}  // namespace zr
