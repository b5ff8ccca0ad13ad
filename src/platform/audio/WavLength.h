#pragma once

#include <SDL.h>

namespace zr {

/// Playing time of bytes of PCM sample data in the given format.
inline float pcmLengthSeconds(Uint32 bytes, int frequency, SDL_AudioFormat format, int channels) {
  const int frameBytes = SDL_AUDIO_BITSIZE(format) / 8 * channels;
  if (frameBytes <= 0 || frequency <= 0) return 0.0f;
  return static_cast<float>(static_cast<double>(bytes) / frameBytes / frequency);
}

}  // namespace zr
