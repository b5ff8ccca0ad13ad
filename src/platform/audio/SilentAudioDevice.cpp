/*
 * Simulates playback by bookkeeping: play() notes when a voice began and how long its clip lasts,
 * and isPlaying() compares that with the game clock. Finished voices stay listed until the next
 * play() sweeps them out.
 */
#include "platform/audio/SilentAudioDevice.h"

#include <algorithm>

#include "platform/audio/SoundLength.h"
#include "platform/core/Time.h"

namespace zr {

AudioClipRef SilentAudioDevice::loadClip(const std::filesystem::path& path) {
  const auto length = soundLengthSeconds(path);
  if (!length) return nullptr;
  auto clip = std::make_shared<AudioClip>();
  clip->name = path.filename().string();
  clip->lengthSeconds = *length;
  return clip;
}

AudioDevice::Voice SilentAudioDevice::play(const AudioClip& clip, float, bool loop) {
  // A list that keeps its capacity: a sound in play allocates nothing once a few have played.
  std::erase_if(voices, [this](const Playing& playing) { return !stillPlaying(playing); });
  voices.push_back(Playing{nextVoice, time.time, clip.lengthSeconds, loop});
  // Numbers count up instead of being reused, so a finished voice's number does not match a newer
  // sound.
  return nextVoice++;
}

void SilentAudioDevice::stop(Voice voice) {
  std::erase_if(voices, [voice](const Playing& playing) { return playing.voice == voice; });
}

bool SilentAudioDevice::isPlaying(Voice voice) const {
  const auto it = std::find_if(voices.begin(), voices.end(), [voice](const Playing& p) { return p.voice == voice; });
  return it != voices.end() && stillPlaying(*it);
}

// A 2-second clip started at 10 still plays at 11.5 and has ended at 12.
bool SilentAudioDevice::stillPlaying(const Playing& playing) const {
  return playing.loop || time.time - playing.startedAt < playing.length;
}

}  // namespace zr
