#pragma once

#include <map>
#include <vector>

#include "platform/audio/AudioDevice.h"

namespace zr {

struct Time;

/// Audio backend that outputs nothing (headless runs, CI, no sound device) but still knows what
/// is playing: a voice plays for its clip's length on the game clock, a looped one until stopped.
class SilentAudioDevice final : public AudioDevice {
 public:
  explicit SilentAudioDevice(const Time& time) : time(time) {}

  /// Reads the WAV or Ogg Vorbis file for its length only.
  AudioClipRef loadClip(const std::filesystem::path& path) override;
  Voice play(const AudioClip& clip, float volume, bool loop) override;
  void stop(Voice voice) override;
  bool isPlaying(Voice voice) const override;
  void setVolume(Voice, float) override {}
  /// Only noted: voices follow the game clock, which stands still while the world is paused.
  void setPaused(bool value) override { pausedAll = value; }
  bool paused() const { return pausedAll; }
  void pauseVoice(Voice voice) override { held[voice] = true; }
  void resumeVoice(Voice voice) override { held.erase(voice); }
  /// Paused one by one and not resumed.
  bool isHeld(Voice voice) const { return held.contains(voice); }
  bool isSilent() const override { return true; }

 private:
  struct Playing {
    Voice voice = 0;
    float startedAt = 0.0f;
    float length = 0.0f;
    bool loop = false;
  };
  bool stillPlaying(const Playing& playing) const;

  const Time& time;
  std::vector<Playing> voices;
  Voice nextVoice = 0;
  bool pausedAll = false;
  std::map<Voice, bool> held;
};

}  // namespace zr
