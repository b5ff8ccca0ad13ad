/*
 * Picks the audio backend at run time: a failed mixer start falls through to the silent device, so
 * callers get a device either way.
 */
#include "platform/audio/AudioDeviceFactory.h"

#include "platform/audio/MixerAudioDevice.h"
#include "platform/audio/SilentAudioDevice.h"
#include "platform/core/Log.h"

namespace zr {

std::unique_ptr<AudioDevice> createAudioDevice(Log& log, const Time& time, bool wantSound) {
  if (wantSound) {
    if (auto mixer = MixerAudioDevice::open(log)) return mixer;
  }
  log.info("Audio is silent");
  return std::make_unique<SilentAudioDevice>(time);
}

}  // namespace zr
