#pragma once

#include "platform/audio/AudioDevice.h"
#include "platform/scene/Component.h"

namespace zr {

/// Plays a clip on the scene's audio device. A muted source keeps playing at volume 0, so
/// play, stop and isPlaying behave the same. Without a clip (a missing WAV) it stays silent.
class AudioSource final : public Component {
 public:
  void setClip(AudioClipRef value) { sourceClip = std::move(value); }
  const AudioClipRef& clip() const { return sourceClip; }

  /// Starts the clip from the beginning (stopping what this source was playing).
  void play();
  void stop();
  bool isPlaying() const;

  void setMute(bool value);
  bool mute() const { return muted; }
  /// Volume from 0 to 1 (clamped).
  void setVolume(float value);
  float volume() const { return sourceVolume; }
  /// Takes effect at the next play().
  void setLoop(bool value) { looping = value; }
  bool loop() const { return looping; }
  /// Plays when the component starts.
  void setPlayOnAwake(bool value) { playsOnAwake = value; }
  bool playOnAwake() const { return playsOnAwake; }

 protected:
  void onCreate() override;
  void onStart() override;
  void onDestroy() override;

 private:
  float heardVolume() const { return muted ? 0.0f : sourceVolume; }

  AudioDevice* device = nullptr;
  AudioClipRef sourceClip;
  AudioDevice::Voice voice = AudioDevice::noVoice;
  float sourceVolume = 1.0f;
  bool muted = false;
  bool looping = false;
  bool playsOnAwake = false;
};

}  // namespace zr
