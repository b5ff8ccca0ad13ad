/*
 * Steps a run through running, paused and counting down, driven by keys, the app's suspension and
 * the panel's callback. The world and the audio are stopped in pause() and released only in
 * resume(). A countdown that is broken off therefore returns to the paused screen without stopping
 * them again.
 */
#include "game/RunPause.h"

#include <cmath>

#include "data/DataController.h"
#include "game/GameService.h"
#include "platform/audio/AudioDevice.h"
#include "platform/core/Services.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/scene/Scene.h"
#include "ui/PausePanel.h"

namespace zr {

void RunPause::onUpdate() {
  const Input& input = services().input;
  const bool pauseKey = input.wasKeyPressed(Key::Escape) || input.wasKeyPressed(Key::P);
  // One phase is handled per update, so the Escape press that pauses the run cannot also start the
  // countdown in the same frame.
  switch (phase) {
    case Phase::Running:
      if (gameService.getGameState() == GameState::PLAYING && (input.suspended() || pauseKey)) pause();
      break;
    case Phase::Paused:
      if (pauseKey || input.wasKeyPressed(Key::Space) || input.wasKeyPressed(Key::Return)) startCountdown();
      break;
    case Phase::CountingDown:
      // Gone again before the count ended: back to the paused screen.
      if (input.suspended()) {
        showPaused();
        break;
      }
      // Counted in unscaled time, from 3.0: at 2.5 the panel still shows 3, at 2.0 it shows 2, and
      // 0 is never shown.
      countdownLeft -= services().time.unscaledDeltaTime;
      if (countdownLeft <= 0.0f)
        resume();
      else
        panel.showCountdown(static_cast<int>(std::ceil(countdownLeft)));
      break;
  }
}

void RunPause::pause() {
  scene().setWorldPaused(true);
  services().audio.setPaused(true);
  // The app may be ended while it is away: the profile goes to storage now.
  if (dataController.playerData) dataController.savePlayerData();
  services().preferences.flush();
  showPaused();
}

void RunPause::showPaused() {
  phase = Phase::Paused;
  panel.showPaused([this] { startCountdown(); });
}

void RunPause::startCountdown() {
  phase = Phase::CountingDown;
  countdownLeft = countdownSeconds;
  panel.showCountdown(static_cast<int>(std::ceil(countdownLeft)));
}

void RunPause::resume() {
  phase = Phase::Running;
  panel.hide();
  services().audio.setPaused(false);
  scene().setWorldPaused(false);
}

}  // namespace zr
