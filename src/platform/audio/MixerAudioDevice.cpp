/*
 * Plays clips on SDL_mixer channels and hands out voice numbers that encode both channel and
 * serial. Calls on a voice first go through channelOf, which ignores voices whose channel has
 * since been given to another. Opening and closing the audio subsystem is tied to the object's
 * lifetime.
 */
#include "platform/audio/MixerAudioDevice.h"

#include <SDL_mixer.h>

#include <algorithm>

#include "platform/audio/WavLength.h"
#include "platform/core/Log.h"

namespace zr {
namespace {

// Scales to the mixer's integer range, adding 0.5 to round to nearest: volume 1 gives 0.5 * 128 =
// 64, volume 0.3 gives 19.2 and so 19.
int mixerVolume(float volume) {
  const float heard = std::clamp(volume, 0.0f, 1.0f) * MixerAudioDevice::masterGain;
  return static_cast<int>(heard * static_cast<float>(MIX_MAX_VOLUME) + 0.5f);
}

}  // namespace

std::unique_ptr<MixerAudioDevice> MixerAudioDevice::open(Log& log) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    log.info("No audio: " + std::string(SDL_GetError()));
    return nullptr;
  }
  if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    log.info("No audio device: " + std::string(Mix_GetError()));
    // Balances the SDL_InitSubSystem above, since no object exists whose destructor would do it.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  Mix_AllocateChannels(channelCount);
  return std::unique_ptr<MixerAudioDevice>(new MixerAudioDevice());
}

MixerAudioDevice::MixerAudioDevice() : channelVoices(channelCount, noVoice), channelHeld(channelCount, false) {}

// Undoes open in reverse: channels are halted before the device closes, and the subsystem goes
// last.
MixerAudioDevice::~MixerAudioDevice() {
  Mix_HaltChannel(-1);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

AudioClipRef MixerAudioDevice::loadClip(const std::filesystem::path& path) {
  Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
  if (chunk == nullptr) return nullptr;
  int frequency = 0;
  Uint16 format = 0;
  int channels = 0;
  Mix_QuerySpec(&frequency, &format, &channels);
  auto clip = std::make_shared<AudioClip>();
  clip->name = path.filename().string();
  // Mix_LoadWAV converts samples to the opened device's format, so the length is worked out from
  // that format, not from the file's.
  clip->lengthSeconds = pcmLengthSeconds(chunk->alen, frequency, format, channels);
  clip->backendData = std::shared_ptr<void>(chunk, [](void* data) { Mix_FreeChunk(static_cast<Mix_Chunk*>(data)); });
  return clip;
}

AudioDevice::Voice MixerAudioDevice::play(const AudioClip& clip, float volume, bool loop) {
  auto* chunk = static_cast<Mix_Chunk*>(clip.backendData.get());
  if (chunk == nullptr) return noVoice;
  // Channel -1 takes the first free one, and the call fails when all are busy. A loop count of -1
  // repeats endlessly, 0 plays once.
  const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
  if (channel < 0 || channel >= channelCount) return noVoice;
  Mix_Volume(channel, mixerVolume(volume));
  // stop leaves the flag of a held voice set, so it is cleared here; otherwise setPaused(false)
  // would skip the new voice.
  channelHeld[static_cast<std::size_t>(channel)] = false;
  // Serial 2 on channel 5 gives 2 * 32 + 5 = 69, and 69 % 32 finds channel 5 again.
  const Voice voice = nextSerial++ * channelCount + channel;
  channelVoices[static_cast<std::size_t>(channel)] = voice;
  return voice;
}

int MixerAudioDevice::channelOf(Voice voice) const {
  if (voice < 0) return -1;
  const int channel = voice % channelCount;
  // If voice 101 has since taken channel 5, voice 69 no longer matches and gets -1.
  return channelVoices[static_cast<std::size_t>(channel)] == voice ? channel : -1;
}

void MixerAudioDevice::stop(Voice voice) {
  if (const int channel = channelOf(voice); channel >= 0) Mix_HaltChannel(channel);
}

bool MixerAudioDevice::isPlaying(Voice voice) const {
  const int channel = channelOf(voice);
  // A finished voice keeps its entry until the channel is reused, so the mixer must be asked as
  // well.
  return channel >= 0 && Mix_Playing(channel) != 0;
}

void MixerAudioDevice::setVolume(Voice voice, float volume) {
  if (const int channel = channelOf(voice); channel >= 0) Mix_Volume(channel, mixerVolume(volume));
}

void MixerAudioDevice::setPaused(bool paused) {
  if (paused) {
    Mix_Pause(-1);
    return;
  }
  for (int channel = 0; channel < channelCount; ++channel)
    if (!channelHeld[static_cast<std::size_t>(channel)]) Mix_Resume(channel);
}

void MixerAudioDevice::pauseVoice(Voice voice) {
  if (const int channel = channelOf(voice); channel >= 0) {
    channelHeld[static_cast<std::size_t>(channel)] = true;
    Mix_Pause(channel);
  }
}

void MixerAudioDevice::resumeVoice(Voice voice) {
  if (const int channel = channelOf(voice); channel >= 0) {
    channelHeld[static_cast<std::size_t>(channel)] = false;
    Mix_Resume(channel);
  }
}

}  // namespace zr
