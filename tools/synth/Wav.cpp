/*
 * Turns float samples into a complete mono 16-bit WAV file in memory. encodeWav appends the header
 * and then the samples through put and putLe; the sizes are worked out first because they precede
 * the data they measure.
 */
#include "synth/Wav.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace zr {
namespace {

void put(std::vector<std::uint8_t>& out, std::string_view tag) {
  for (char c : tag) out.push_back(static_cast<std::uint8_t>(c));
}

// RIFF is little-endian regardless of the host.
void putLe(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>((value >> (8 * i)) & 0xffu));
}

}  // namespace

std::vector<std::uint8_t> encodeWav(const std::vector<float>& samples, int sampleRate) {
  const std::uint32_t channels = 1;
  const std::uint32_t bits = 16;
  const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
  std::vector<std::uint8_t> out;
  out.reserve(44 + dataBytes);
  put(out, "RIFF");
  // The RIFF size excludes its own tag and size field, so the 44 header bytes count as 36.
  putLe(out, 36 + dataBytes, 4);
  put(out, "WAVE");
  put(out, "fmt ");
  putLe(out, 16, 4);
  putLe(out, 1, 2);  // PCM
  putLe(out, channels, 2);
  putLe(out, static_cast<std::uint32_t>(sampleRate), 4);
  putLe(out, static_cast<std::uint32_t>(sampleRate) * channels * bits / 8, 4);
  putLe(out, channels * bits / 8, 2);
  putLe(out, bits, 2);
  put(out, "data");
  putLe(out, dataBytes, 4);
  for (float s : samples) {
    // NaN and infinities become silence first, since clamp would let NaN through to the integer
    // conversion.
    float clipped = std::clamp(std::isfinite(s) ? s : 0.0f, -1.0f, 1.0f);
    auto value = static_cast<std::int16_t>(std::lround(clipped * 32767.0f));
    putLe(out, static_cast<std::uint16_t>(value), 2);
  }
  return out;
}

}  // namespace zr
