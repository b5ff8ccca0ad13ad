#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/scene/Component.h"

namespace zr {

class MusicPlayer;

/// A screen's music: asks the game's music player, which outlives the screen, for its track. A
/// track already playing goes on, one left earlier resumes where it was, and the change
/// crossfades. A muted source keeps its track going at volume 0.
class MusicSource final : public Component {
 public:
  void setClip(AudioClipRef value) { track = std::move(value); }
  const AudioClipRef& clip() const { return track; }

  /// Asks for the track at this source's volume.
  void play();
  /// Ends the track; asked for again, it starts from its beginning.
  void stop();
  bool isPlaying() const;

  void setMute(bool value);
  bool mute() const { return muted; }
  /// Volume from 0 to 1 (clamped); the music glides to it.
  void setVolume(float value);
  float volume() const { return sourceVolume; }
  /// Plays when the component starts.
  void setPlayOnAwake(bool value) { playsOnAwake = value; }

 protected:
  void onCreate() override;
  void onStart() override;

 private:
  float heardVolume() const { return muted ? 0.0f : sourceVolume; }
  bool isCurrent() const;

  MusicPlayer* player = nullptr;
  AudioClipRef track;
  float sourceVolume = 1.0f;
  bool muted = false;
  bool playsOnAwake = false;
};

}  // namespace zr
