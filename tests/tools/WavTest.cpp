/*
 * Encodes float samples with encodeWav and reads the returned bytes back at fixed offsets. Small
 * readers rebuild little-endian integers and four-letter tags from the byte vector, so the
 * expected values don't depend on the host's byte order. The cases cover the 44 header bytes, the
 * 16-bit samples that follow them, and input with no samples.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>

#include "synth/Wav.h"

namespace zr {
namespace {

std::uint32_t le32(const std::vector<std::uint8_t>& b, std::size_t at) {
  const auto byte = [&](std::size_t i) { return static_cast<std::uint32_t>(b[at + i]); };
  return byte(0) | (byte(1) << 8) | (byte(2) << 16) | (byte(3) << 24);
}
std::uint16_t le16(const std::vector<std::uint8_t>& b, std::size_t at) {
  return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}
std::string tag(const std::vector<std::uint8_t>& b, std::size_t at) {
  return std::string(reinterpret_cast<const char*>(&b[at]), 4);
}

TEST(WavWriter, WritesACanonicalMono16BitHeader) {
  for (int rate : {22050, 44100}) {
    SCOPED_TRACE(rate);
    std::vector<float> samples(100, 0.0f);
    auto wav = encodeWav(samples, rate);
    // The readers don't check bounds, so a wrong size has to stop the test here. 100 samples of
    // two bytes give the 200.
    ASSERT_EQ(wav.size(), 44u + 200u);
    EXPECT_EQ(tag(wav, 0), "RIFF");
    EXPECT_EQ(le32(wav, 4), wav.size() - 8);
    EXPECT_EQ(tag(wav, 8), "WAVE");
    EXPECT_EQ(tag(wav, 12), "fmt ");
    EXPECT_EQ(le32(wav, 16), 16u);
    EXPECT_EQ(le16(wav, 20), 1);  // PCM
    EXPECT_EQ(le16(wav, 22), 1);  // mono
    EXPECT_EQ(le32(wav, 24), static_cast<std::uint32_t>(rate));
    EXPECT_EQ(le32(wav, 28), static_cast<std::uint32_t>(rate * 2));
    EXPECT_EQ(le16(wav, 32), 2);
    EXPECT_EQ(le16(wav, 34), 16);
    EXPECT_EQ(tag(wav, 36), "data");
    EXPECT_EQ(le32(wav, 40), 200u);
  }
}

TEST(WavWriter, EncodesSamplesLittleEndianAndClips) {
  struct Case {
    float in;
    std::int16_t out;
  };
  // Full scale is 32767 on both sides, so -1 gives -32767 and not -32768. 0.5 × 32767 = 16383.5,
  // which rounds to 16384. Values beyond ±1 clip, and NaN becomes silence.
  const Case cases[] = {{0.0f, 0},
                        {1.0f, 32767},
                        {-1.0f, -32767},
                        {0.5f, 16384},
                        {2.0f, 32767},
                        {-3.0f, -32767},
                        {std::numeric_limits<float>::quiet_NaN(), 0}};
  std::vector<float> samples;
  for (const Case& c : cases) samples.push_back(c.in);
  auto wav = encodeWav(samples, 22050);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(static_cast<std::int16_t>(le16(wav, 44 + 2 * i)), cases[i].out);
  }
}

TEST(WavWriter, EmptyInputIsAValidEmptyFile) {
  auto wav = encodeWav({}, 22050);
  ASSERT_EQ(wav.size(), 44u);
  EXPECT_EQ(le32(wav, 4), 36u);
  EXPECT_EQ(le32(wav, 40), 0u);
}

}  // namespace
}  // namespace zr
