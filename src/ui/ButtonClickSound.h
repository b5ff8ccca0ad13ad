#pragma once

#include "platform/scene/Component.h"
#include "platform/ui/ButtonClickObserver.h"

namespace zr {

class AudioSource;
class DataController;

/// Plays the click sound for every button of its screen that takes a click, while the profile's
/// sound is on. Buttons that sound themselves (purchases) are left out.
class ButtonClickSound final : public Component, public ButtonClickObserver {
 public:
  ButtonClickSound(const DataController& dataController, AudioSource& source)
      : dataController(dataController), source(source) {}

  void onButtonClicked(const Button& button) override;

 protected:
  void onCreate() override;
  void onDestroy() override;

 private:
  const DataController& dataController;
  AudioSource& source;
};

}  // namespace zr
