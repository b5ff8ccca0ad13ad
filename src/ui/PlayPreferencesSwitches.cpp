/*
 * Keeps one set of preferences in step with three buttons, the canvas and the preference store. A
 * start routine loads the values and gives each button a listener that flips one flag. Every flip
 * goes through store, which saves the whole set and then redraws all three switches from it.
 */
#include "ui/PlayPreferencesSwitches.h"

#include "platform/core/Services.h"
#include "platform/ui/Canvas.h"
#include "ui/DynamicButtonController.h"

namespace zr {

void PlayPreferencesSwitches::onStart() { startRoutine(startSwitches()); }

Routine PlayPreferencesSwitches::startSwitches() {
  // The switches draw their panels once the first frame has given them their size.
  co_await endOfFrame();
  // Loaded before the buttons are set up, since each init takes its starting state from here;
  // until then current() returns default-constructed preferences.
  preferences = PlayPreferences::load(services().preferences, services().log);
  fields.thrustButton.init(
      [this] {
        preferences.toggleThrust = !preferences.toggleThrust;
        store();
      },
      "", preferences.toggleThrust);
  fields.motionButton.init(
      [this] {
        preferences.reducedMotion = !preferences.reducedMotion;
        store();
      },
      "", preferences.reducedMotion);
  fields.textButton.init(
      [this] {
        preferences.largerText = !preferences.largerText;
        store();
      },
      "", preferences.largerText);
  // The buttons were set up with empty labels, so their words first appear with this call.
  showAll();
}

void PlayPreferencesSwitches::showAll() {
  fields.thrustButton.setButtonState(preferences.toggleThrust ? "TOGGLE" : "HOLD", preferences.toggleThrust);
  fields.motionButton.setButtonState(preferences.reducedMotion ? "ON" : "OFF", preferences.reducedMotion);
  fields.textButton.setButtonState(preferences.largerText ? "ON" : "OFF", preferences.largerText);
  // Larger text is text step 1, normal text step 0; the canvas is then marked for a new layout.
  fields.canvas.setTextStep(preferences.largerText ? 1 : 0);
  fields.canvas.setNeedsLayout();
}

void PlayPreferencesSwitches::store() {
  preferences.save(services().preferences);
  showAll();
}

}  // namespace zr
