/*
 * Switches one message and one tap area between a paused look and a countdown look. The whole
 * object is turned on and off with them, and each change first clears the tap listeners, so a tap
 * never reaches a callback from an earlier state.
 */
#include "ui/PausePanel.h"

#include <string>
#include <utility>

#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace zr {

namespace {

constexpr int messageScale = 3;
constexpr int countScale = 12;

}  // namespace

void PausePanel::onCreate() { gameObject().setActive(false); }

void PausePanel::showPaused(std::function<void()> onTap) {
  gameObject().setActive(true);
  message.setScale(messageScale);
  message.setText("PAUSED - tap to go on");
  // Without this a second pause would add its onTap to the first one's, and one tap would call
  // both.
  tapArea.removeAllListeners();
  tapArea.addListener(std::move(onTap));
}

void PausePanel::showCountdown(int count) {
  gameObject().setActive(true);
  tapArea.removeAllListeners();
  message.setScale(countScale);
  message.setText(std::to_string(count));
}

void PausePanel::hide() {
  tapArea.removeAllListeners();
  gameObject().setActive(false);
}

}  // namespace zr
