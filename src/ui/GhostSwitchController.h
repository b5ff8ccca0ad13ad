#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Routine.h"

namespace zr {

class DynamicButtonController;

/// The settings screen's ghost switch: shows and flips whether the ghost of a chapter's best run
/// flies beside the pilot. The switch is stored at once, beside the profile.
class GhostSwitchController final : public Component {
 public:
  explicit GhostSwitchController(DynamicButtonController& button) : button(button) {}

  void toggle();

 protected:
  void onStart() override;

 private:
  Routine startSwitch();
  void show(bool shown);

  DynamicButtonController& button;
};

}  // namespace zr
