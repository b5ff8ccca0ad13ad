/*
 * Builds sound by adding notes and noise, sample by sample, into one float buffer. For each sample
 * addTone works out the pitch, advances a phase and multiplies oscillator, envelope and volume,
 * while addFilteredNoise smooths random values under the same envelope. Both pass the result to
 * mix, which sums overlapping sounds and settles what happens beyond the buffer's ends. They also
 * share noiseState, so changing the order of noise calls changes the samples. Sums are not
 * limited, so normalise belongs after the last sound it should scale.
 */
#include "synth/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace zr {
namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

float oscillator(Wave wave, float phase, float duty, float noise) {
  switch (wave) {
    case Wave::Square:
      return phase < duty ? 1.0f : -1.0f;
    case Wave::Triangle:
      return phase < 0.5f ? 4.0f * phase - 1.0f : 3.0f - 4.0f * phase;
    case Wave::Saw:
      return 2.0f * phase - 1.0f;
    case Wave::Sine:
      return std::sin(kTwoPi * phase);
    case Wave::Noise:
      return noise;
  }
  return 0.0f;
}

}  // namespace

// Release fades from the level reached at hold, so a note cut short does not jump. With attack
// 0.1, decay 0.2, sustain 0.5, hold 0.2 and release 0.1, the level at hold is 0.75, and at t =
// 0.25 it is 0.375. The strict comparisons keep a zero attack or decay from dividing by zero.
float envelopeAt(const Envelope& env, float t, float hold) {
  auto level = [&env](float u) {
    if (u < 0.0f) return 0.0f;
    if (u < env.attack) return u / env.attack;
    u -= env.attack;
    if (u < env.decay) return 1.0f - (1.0f - env.sustain) * (u / env.decay);
    return env.sustain;
  };
  if (t < hold) return level(t);
  float released = t - hold;
  if (released >= env.release) return 0.0f;
  return level(hold) * (1.0f - released / env.release);
}

SampleBuffer::SampleBuffer(int sampleRate, float seconds, bool wrap)
    : samplesPerSecond(sampleRate),
      wraps(wrap),
      mixed(static_cast<std::size_t>(std::lround(seconds * static_cast<float>(sampleRate))), 0.0f) {}

void SampleBuffer::mix(long index, float value) {
  auto size = static_cast<long>(mixed.size());
  if (size == 0) return;
  // The remainder of a negative index is negative, hence the second step: with size 100, -3
  // becomes 97 and 105 becomes 5.
  if (wraps) index = ((index % size) + size) % size;
  if (index < 0 || index >= size) return;
  mixed[static_cast<std::size_t>(index)] += value;
}

void SampleBuffer::addTone(float startSec, const Tone& tone) {
  const auto rate = static_cast<float>(samplesPerSecond);
  const float total = tone.hold + tone.env.release;
  const long count = std::lround(total * rate);
  const long start = std::lround(startSec * rate);
  float phase = 0.0f;
  float noise = 0.0f;
  for (long i = 0; i < count; ++i) {
    float t = static_cast<float>(i) / rate;
    // The clamp holds the pitch at endHz through the release.
    float sweep = std::clamp(tone.hold > 0.0f ? t / tone.hold : 1.0f, 0.0f, 1.0f);
    // Exponential glide so sweeps sound even across octaves.
    float hz = tone.startHz * std::pow(tone.endHz / tone.startHz, sweep);
    hz *= 1.0f + tone.vibratoDepth * std::sin(kTwoPi * tone.vibratoHz * t);
    float previous = phase;
    // Adding up phase, rather than computing it from t, keeps the wave continuous while hz
    // changes.
    phase += hz / rate;
    phase -= std::floor(phase);
    if (tone.wave == Wave::Noise && phase < previous) {
      // Sample-and-hold noise, re-drawn once per cycle like a chip noise channel.
      noiseState ^= noiseState << 13;
      noiseState ^= noiseState >> 17;
      noiseState ^= noiseState << 5;
      noise = static_cast<float>(noiseState & 0xffffu) / 32767.5f - 1.0f;
    }
    mix(start + i, tone.volume * envelopeAt(tone.env, t, tone.hold) * oscillator(tone.wave, phase, tone.duty, noise));
  }
}

void SampleBuffer::addFilteredNoise(float startSec, float hold, float cutoffStartHz, float cutoffEndHz, float volume,
                                    const Envelope& env) {
  const auto rate = static_cast<float>(samplesPerSecond);
  const long count = std::lround((hold + env.release) * rate);
  const long start = std::lround(startSec * rate);
  float low = 0.0f;
  for (long i = 0; i < count; ++i) {
    float t = static_cast<float>(i) / rate;
    float sweep = std::clamp(hold > 0.0f ? t / hold : 1.0f, 0.0f, 1.0f);
    float cutoff = cutoffStartHz * std::pow(cutoffEndHz / cutoffStartHz, sweep);
    // A higher cutoff moves low further towards each new value: at 22050 Hz, a 180 Hz cutoff gives
    // about 0.05.
    float alpha = 1.0f - std::exp(-kTwoPi * cutoff / rate);
    noiseState ^= noiseState << 13;
    noiseState ^= noiseState >> 17;
    noiseState ^= noiseState << 5;
    float white = static_cast<float>(noiseState & 0xffffu) / 32767.5f - 1.0f;
    low += alpha * (white - low);
    mix(start + i, volume * envelopeAt(env, t, hold) * low);
  }
}

void SampleBuffer::normalise(float peak) {
  float loudest = 0.0f;
  for (float s : mixed) loudest = std::max(loudest, std::fabs(s));
  // A silent or empty buffer has no peak to divide by.
  if (loudest <= 0.0f) return;
  for (float& s : mixed) s *= peak / loudest;
}

float midiHz(int note) { return 440.0f * std::pow(2.0f, static_cast<float>(note - 69) / 12.0f); }

}  // namespace zr
