/*
 * Polls the profile on each update and touches the source only at the first update with a profile
 * and when the music switch changes.
 */
#include "ui/MenuMusic.h"

#include "data/DataController.h"
#include "platform/audio/MusicSource.h"

namespace zr {

void MenuMusic::onUpdate() {
  if (!dataController.playerData) return;
  const bool on = dataController.playerData->musicState;
  if (asked && on == shownOn) return;
  source.setVolume(volume);
  source.setMute(!on);
  shownOn = on;
  // Volume and mute are already set here, so a profile with music off starts the track silent.
  if (!asked) source.play();
  asked = true;
}

}  // namespace zr
