#pragma once

#include <cstdint>
#include <vector>

namespace zr {

enum class Wave { Square, Triangle, Saw, Sine, Noise };

/// Attack-decay-sustain-release envelope in seconds; sustain is a level in [0, 1].
struct Envelope {
  float attack = 0.005f;
  float decay = 0.05f;
  float sustain = 0.7f;
  float release = 0.05f;
};

/// One note: an oscillator with a pitch sweep from startHz to endHz over the held time.
struct Tone {
  Wave wave = Wave::Square;
  float startHz = 440.0f;
  float endHz = 440.0f;
  float hold = 0.1f;  // seconds from note-on to release
  float volume = 0.3f;
  float duty = 0.5f;  // square pulse width
  float vibratoHz = 0.0f;
  float vibratoDepth = 0.0f;  // fraction of the pitch
  Envelope env{};
};

/// Level of `env` at time t after note-on for a note released at `hold`.
float envelopeAt(const Envelope& env, float t, float hold);

/// A mono buffer that tones are mixed into. With `wrap`, tails past the end continue at the start,
/// which makes a buffer loop without a click.
class SampleBuffer {
 public:
  SampleBuffer(int sampleRate, float seconds, bool wrap);

  int sampleRate() const { return samplesPerSecond; }
  std::vector<float>& samples() { return mixed; }
  const std::vector<float>& samples() const { return mixed; }

  /// Mixes one tone starting at `startSec`.
  void addTone(float startSec, const Tone& tone);
  /// Mixes noise through a one-pole low-pass whose cutoff glides from cutoffStartHz to cutoffEndHz.
  void addFilteredNoise(float startSec, float hold, float cutoffStartHz, float cutoffEndHz, float volume,
                        const Envelope& env);
  /// Scales so the loudest sample is `peak`.
  void normalise(float peak);

 private:
  void mix(long index, float value);

  int samplesPerSecond = 22050;
  bool wraps = false;
  std::vector<float> mixed;
  std::uint32_t noiseState = 0x2545f491u;
};

/// Note number to frequency: 69 is A4 = 440 Hz.
float midiHz(int note);

}  // namespace zr
