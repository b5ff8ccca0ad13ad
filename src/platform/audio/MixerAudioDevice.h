#pragma once

#include <memory>
#include <vector>

#include "platform/audio/AudioDevice.h"

namespace zr {

class Log;

/// Audio on SDL2_mixer: one mixer channel per voice, many channels so several sounds overlap.
/// Voices carry a serial number, so a stale voice never controls a channel that was reused.
class MixerAudioDevice final : public AudioDevice {
 public:
  static constexpr int channelCount = 32;
  /// Every voice plays at this share of its volume: headroom, so that the loudest moments (coins
  /// picked up over the jetpack, the wind and the music) stay under full scale.
  static constexpr float masterGain = 0.5f;

  /// Opens the default output device; nullptr (with the reason logged) when none opens.
  static std::unique_ptr<MixerAudioDevice> open(Log& log);
  MixerAudioDevice(const MixerAudioDevice&) = delete;
  MixerAudioDevice& operator=(const MixerAudioDevice&) = delete;
  ~MixerAudioDevice() override;

  AudioClipRef loadClip(const std::filesystem::path& path) override;
  Voice play(const AudioClip& clip, float volume, bool loop) override;
  void stop(Voice voice) override;
  bool isPlaying(Voice voice) const override;
  void setVolume(Voice voice, float volume) override;
  void setPaused(bool paused) override;
  void pauseVoice(Voice voice) override;
  void resumeVoice(Voice voice) override;
  bool isSilent() const override { return false; }

 private:
  MixerAudioDevice();
  /// The channel voice plays on, or -1 when it no longer owns one.
  int channelOf(Voice voice) const;

  std::vector<Voice> channelVoices;
  // Channels paused one by one: a resume of everything leaves them paused.
  std::vector<bool> channelHeld;
  Voice nextSerial = 0;
};

}  // namespace zr
