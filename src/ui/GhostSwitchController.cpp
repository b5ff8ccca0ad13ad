#include "ui/GhostSwitchController.h"

#include "data/GhostSetting.h"
#include "platform/core/Services.h"
#include "ui/DynamicButtonController.h"

namespace zr {

void GhostSwitchController::onStart() { startRoutine(startSwitch()); }

Routine GhostSwitchController::startSwitch() {
  // The switch draws its panels at the end of its first frame, as the screen's other switches.
  co_await endOfFrame();
  const bool shown = GhostSetting::isShown(services().preferences);
  button.init([this] { toggle(); }, "ON", shown);
  show(shown);
}

void GhostSwitchController::toggle() {
  const bool shown = !GhostSetting::isShown(services().preferences);
  GhostSetting::setShown(services().preferences, shown);
  show(shown);
}

void GhostSwitchController::show(bool shown) { button.setButtonState(shown ? "ON" : "OFF", shown); }

}  // namespace zr
