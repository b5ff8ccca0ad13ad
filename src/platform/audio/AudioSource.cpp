/*
 * Drives at most one device voice for its component. The device is fetched on creation, before
 * play can need it, and destruction stops the voice.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>

#include "platform/core/Services.h"

namespace zr {

void AudioSource::onCreate() { device = &services().audio; }

void AudioSource::onStart() {
  if (playsOnAwake) play();
}

void AudioSource::onDestroy() { stop(); }

void AudioSource::play() {
  // Without this, the earlier voice would play on with its number overwritten and out of reach.
  stop();
  if (sourceClip) voice = device->play(*sourceClip, heardVolume(), looping);
}

void AudioSource::stop() {
  if (voice == AudioDevice::noVoice) return;
  device->stop(voice);
  voice = AudioDevice::noVoice;
}

bool AudioSource::isPlaying() const { return voice != AudioDevice::noVoice && device->isPlaying(voice); }

void AudioSource::setMute(bool value) {
  // sourceVolume is left alone, so unmuting a source set to 0.6 brings back 0.6.
  muted = value;
  if (voice != AudioDevice::noVoice) device->setVolume(voice, heardVolume());
}

void AudioSource::setVolume(float value) {
  sourceVolume = std::clamp(value, 0.0f, 1.0f);
  if (voice != AudioDevice::noVoice) device->setVolume(voice, heardVolume());
}

}  // namespace zr
