#pragma once

#include <cstdint>
#include <vector>

namespace zr {

/// Encodes mono samples in [-1, 1] as a 16-bit PCM RIFF/WAVE file; values outside are clipped.
std::vector<std::uint8_t> encodeWav(const std::vector<float>& samples, int sampleRate);

}  // namespace zr
