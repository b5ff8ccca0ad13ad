#pragma once

#include <vector>

#include "platform/audio/AudioDevice.h"

namespace zr {

/// The game's music: one player that outlives screen switches, so a track goes on across them.
/// A change of track crossfades; a track left for another is paused where it was and resumes
/// from there when asked for again; a stopped track starts from its beginning the next time.
class MusicPlayer {
 public:
  static constexpr float crossfadeSeconds = 0.5f;

  explicit MusicPlayer(AudioDevice& device) : device(device) {}
  MusicPlayer(const MusicPlayer&) = delete;
  MusicPlayer& operator=(const MusicPlayer&) = delete;
  ~MusicPlayer();

  /// Makes track the current one, heard at volume (0 to 1); the current track going on when it
  /// is the same. Without a track nothing changes.
  void play(const AudioClipRef& track, float volume);
  /// The current track glides to volume.
  void setVolume(float volume);
  /// Ends the current track at once.
  void stop();
  /// Moves the fades on by seconds of real time; the engine calls it every frame.
  void update(float seconds);

  /// The track played or fading in; nullptr when none.
  AudioClipRef currentTrack() const;
  /// The current track's heard volume at this moment of its fade.
  float currentLevel() const;
  bool isPlaying() const;
  /// The current track's voice (a resumed track keeps its voice, a restarted one gets a new one).
  AudioDevice::Voice currentVoice() const;

 private:
  struct Track {
    AudioClipRef clip;
    AudioDevice::Voice voice = AudioDevice::noVoice;
    float level = 0.0f;
    float target = 0.0f;
    // Volume per second of the fade under way, so every change takes crossfadeSeconds.
    float rate = 0.0f;
    bool paused = false;
  };
  static void fadeTo(Track& track, float volume);

  // The current track is the last, when there is one; the others fade out, or wait paused.
  std::vector<Track> tracks;
  bool hasCurrent = false;
  AudioDevice& device;
};

}  // namespace zr
