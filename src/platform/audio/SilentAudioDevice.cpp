#include "platform/audio/SilentAudioDevice.h"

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
  std::erase_if(voices, [this](const auto& entry) { return !stillPlaying(entry.second); });
  voices[nextVoice] = Playing{time.time, clip.lengthSeconds, loop};
  return nextVoice++;
}

void SilentAudioDevice::stop(Voice voice) { voices.erase(voice); }

bool SilentAudioDevice::isPlaying(Voice voice) const {
  const auto it = voices.find(voice);
  return it != voices.end() && stillPlaying(it->second);
}

bool SilentAudioDevice::stillPlaying(const Playing& playing) const {
  return playing.loop || time.time - playing.startedAt < playing.length;
}

}  // namespace zr
