#include "ui/ButtonClickSound.h"

#include "data/DataController.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"

namespace zr {

void ButtonClickSound::onCreate() { scene().registry<ButtonClickObserver>().add(this); }

void ButtonClickSound::onDestroy() { scene().registry<ButtonClickObserver>().remove(this); }

void ButtonClickSound::onButtonClicked(const Button& button) {
  // The sound switch is read at each click, so turning it off silences the next click.
  if (button.soundsItself() || !dataController.playerData || !dataController.playerData->soundState) return;
  // From its start, so quick clicks each sound.
  source.play();
}

}  // namespace zr
