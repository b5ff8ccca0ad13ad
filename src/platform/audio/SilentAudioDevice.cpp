#include "platform/audio/SilentAudioDevice.h"

#include "platform/audio/WavLength.h"
#include "platform/core/Time.h"

namespace zr {

AudioClipRef SilentAudioDevice::loadClip(const std::filesystem::path& path) {
  SDL_AudioSpec format{};
  Uint8* samples = nullptr;
  Uint32 bytes = 0;
  if (SDL_LoadWAV(path.c_str(), &format, &samples, &bytes) == nullptr) return nullptr;
  SDL_FreeWAV(samples);
  auto clip = std::make_shared<AudioClip>();
  clip->name = path.filename().string();
  clip->lengthSeconds = pcmLengthSeconds(bytes, format.freq, format.format, format.channels);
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
