/*
 * Keeps a screen's music choices and forwards them to the shared player. Stopping, muting and
 * volume changes reach the player only while this source's track is the current one; otherwise new
 * settings wait for the next play().
 */
#include "platform/audio/MusicSource.h"

#include <algorithm>

#include "platform/audio/MusicPlayer.h"
#include "platform/core/Services.h"

namespace zr {

void MusicSource::onCreate() { player = &services().music; }

void MusicSource::onStart() {
  if (playsOnAwake) play();
}

// An unset track is not current even when the player has none either, though the two null pointers
// would compare equal.
bool MusicSource::isCurrent() const { return track && player->currentTrack() == track; }

void MusicSource::play() { player->play(track, heardVolume()); }

void MusicSource::stop() {
  if (isCurrent()) player->stop();
}

bool MusicSource::isPlaying() const { return isCurrent() && player->isPlaying(); }

void MusicSource::setMute(bool value) {
  muted = value;
  if (isCurrent()) player->setVolume(heardVolume());
}

void MusicSource::setVolume(float value) {
  sourceVolume = std::clamp(value, 0.0f, 1.0f);
  if (isCurrent()) player->setVolume(heardVolume());
}

}  // namespace zr
