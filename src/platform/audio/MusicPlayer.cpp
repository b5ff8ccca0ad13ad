/*
 * Crossfades looping music tracks, each on its own device voice. The current track, if there is
 * one, is last in the list; earlier ones fade to silence and are paused there, ready to resume
 * where they left off. Fades advance only through update.
 */
#include "platform/audio/MusicPlayer.h"

#include <algorithm>
#include <cmath>

namespace zr {

void MusicPlayer::fadeTo(Track& track, float volume) {
  track.target = std::clamp(volume, 0.0f, 1.0f);
  // The rate fits the distance, so a fade takes crossfadeSeconds whether it covers 0.2 or the full
  // range.
  track.rate = std::abs(track.target - track.level) / crossfadeSeconds;
}

MusicPlayer::~MusicPlayer() {
  // The voices loop, so they would not end by themselves.
  for (const Track& track : tracks) device.stop(track.voice);
}

void MusicPlayer::play(const AudioClipRef& track, float volume) {
  if (!track) return;
  const auto known = std::find_if(tracks.begin(), tracks.end(), [&track](const Track& t) { return t.clip == track; });
  // After stop, the last entry is an outgoing track or missing, hence the hasCurrent test.
  if (hasCurrent && tracks.back().clip != track) fadeTo(tracks.back(), 0.0f);
  hasCurrent = true;
  if (known == tracks.end()) {
    // A new track fades in from silence, from its beginning.
    tracks.push_back({track, device.play(*track, 0.0f, true)});
    fadeTo(tracks.back(), volume);
    return;
  }
  // Copied out before the erase invalidates known. The copy keeps its level, so a track called
  // back halfway through fading out rises from there.
  Track resumed = *known;
  tracks.erase(known);
  if (resumed.paused) {
    device.resumeVoice(resumed.voice);
    resumed.paused = false;
  }
  fadeTo(resumed, volume);
  tracks.push_back(resumed);
}

void MusicPlayer::setVolume(float volume) {
  if (hasCurrent) fadeTo(tracks.back(), volume);
}

void MusicPlayer::stop() {
  if (!hasCurrent) return;
  // Only the current track is cut off; outgoing ones finish their fade in update.
  device.stop(tracks.back().voice);
  tracks.pop_back();
  hasCurrent = false;
}

void MusicPlayer::update(float seconds) {
  for (std::size_t i = 0; i < tracks.size(); ++i) {
    Track& track = tracks[i];
    if (track.paused) continue;
    const float step = track.rate * seconds;
    const float before = track.level;
    // The clamp to target stops overshoot: level 0.9 with step 0.2 and target 1 ends at 1, not
    // 1.1.
    track.level = track.level < track.target ? std::min(track.target, track.level + step)
                                             : std::max(track.target, track.level - step);
    if (track.level != before) device.setVolume(track.voice, track.level);
    // A track that has faded out waits where it is, unless it is the current one (muted).
    if ((i + 1 < tracks.size() || !hasCurrent) && track.level <= 0.0f) {
      device.pauseVoice(track.voice);
      track.paused = true;
    }
  }
}

AudioClipRef MusicPlayer::currentTrack() const { return hasCurrent ? tracks.back().clip : nullptr; }

float MusicPlayer::currentLevel() const { return hasCurrent ? tracks.back().level : 0.0f; }

bool MusicPlayer::isPlaying() const { return hasCurrent && device.isPlaying(tracks.back().voice); }

AudioDevice::Voice MusicPlayer::currentVoice() const { return hasCurrent ? tracks.back().voice : AudioDevice::noVoice; }

}  // namespace zr
