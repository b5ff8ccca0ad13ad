#pragma once

#include "data/PlayPreferences.h"
#include "platform/scene/Component.h"
#include "platform/scene/Routine.h"

namespace zr {

class Canvas;
class DynamicButtonController;

/// The settings screen's switches of the play preferences: thrust held or toggled, reduced
/// motion and larger text. Each change is stored at once; larger text also shows at once on
/// this screen's canvas, the others from the next screen on.
class PlayPreferencesSwitches final : public Component {
 public:
  struct Fields {
    DynamicButtonController& thrustButton;
    DynamicButtonController& motionButton;
    DynamicButtonController& textButton;
    Canvas& canvas;
  };

  explicit PlayPreferencesSwitches(Fields fields) : fields(fields) {}

  const PlayPreferences& current() const { return preferences; }

 protected:
  void onStart() override;

 private:
  Routine startSwitches();
  void showAll();
  void store();

  Fields fields;
  PlayPreferences preferences;
};

}  // namespace zr
