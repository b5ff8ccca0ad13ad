#pragma once

#include <filesystem>

#include "platform/audio/AudioClip.h"

namespace zr {

/// The sound output: SDL_mixer when a device opens, otherwise a silent backend that still
/// tracks what is playing on the game clock.
class AudioDevice {
 public:
  using Voice = int;
  static constexpr Voice noVoice = -1;

  virtual ~AudioDevice() = default;
  /// Loads a WAV file; nullptr when it is missing or unreadable (the caller reports it).
  virtual AudioClipRef loadClip(const std::filesystem::path& path) = 0;
  /// Starts the clip; returns the voice playing it, or noVoice.
  virtual Voice play(const AudioClip& clip, float volume, bool loop) = 0;
  virtual void stop(Voice voice) = 0;
  virtual bool isPlaying(Voice voice) const = 0;
  virtual void setVolume(Voice voice, float volume) = 0;
  /// Pauses every voice where it is, or resumes them all but those paused one by one. Voices
  /// started while paused play.
  virtual void setPaused(bool paused) = 0;
  /// Holds one voice where it is, until resumeVoice.
  virtual void pauseVoice(Voice voice) = 0;
  virtual void resumeVoice(Voice voice) = 0;
  /// True when no device is open and nothing is heard.
  virtual bool isSilent() const = 0;
};

}  // namespace zr
