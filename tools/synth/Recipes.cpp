#include "synth/Recipes.h"

#include <cmath>
#include <functional>
#include <map>

namespace zr {
namespace {

using Recipe = std::function<SampleBuffer(int)>;

Tone note(Wave wave, int midi, float hold, float volume, Envelope env, float duty = 0.5f) {
  Tone t;
  t.wave = wave;
  t.startHz = t.endHz = midiHz(midi);
  t.hold = hold;
  t.volume = volume;
  t.env = env;
  t.duty = duty;
  return t;
}

// Low rumble plus airy hiss; the tails wrap so it loops seamlessly.
SampleBuffer jetpack(int rate) {
  const float length = 1.0f;
  SampleBuffer b(rate, length, true);
  Envelope flat{0.15f, 0.0f, 1.0f, 0.15f};
  b.addFilteredNoise(0.0f, length - 0.15f, 180.0f, 180.0f, 1.0f, flat);
  b.addFilteredNoise(0.0f, length - 0.15f, 1400.0f, 1400.0f, 0.25f, flat);
  // A gentle pulse at 8 Hz (a whole number per loop) gives the engine some life.
  auto& s = b.samples();
  for (std::size_t i = 0; i < s.size(); ++i) {
    float t = static_cast<float>(i) / static_cast<float>(rate);
    s[i] *= 0.8f + 0.2f * std::sin(2.0f * 3.14159265f * 8.0f * t);
  }
  // Under the music of a run, which plays at a tenth of its volume.
  b.normalise(0.12f);
  return b;
}

SampleBuffer coin(int rate) {
  SampleBuffer b(rate, 0.3f, false);
  Envelope env{0.002f, 0.04f, 0.6f, 0.12f};
  b.addTone(0.0f, note(Wave::Square, 83, 0.06f, 0.3f, env, 0.25f));  // B5
  b.addTone(0.06f, note(Wave::Square, 88, 0.1f, 0.3f, env, 0.25f));  // E6
  b.normalise(0.6f);
  return b;
}

SampleBuffer coinEnough(int rate) {
  SampleBuffer b(rate, 1.1f, false);
  Envelope env{0.003f, 0.08f, 0.5f, 0.3f};
  const int arpeggio[] = {72, 76, 79, 84};  // C major, rising
  for (int i = 0; i < 4; ++i) {
    b.addTone(0.09f * static_cast<float>(i), note(Wave::Square, arpeggio[i], 0.12f, 0.22f, env, 0.25f));
    b.addTone(0.09f * static_cast<float>(i), note(Wave::Triangle, arpeggio[i] - 12, 0.12f, 0.25f, env));
  }
  Tone last = note(Wave::Square, 88, 0.35f, 0.22f, {0.003f, 0.1f, 0.6f, 0.35f}, 0.125f);
  last.vibratoHz = 6.0f;
  last.vibratoDepth = 0.01f;
  b.addTone(0.36f, last);
  b.addTone(0.36f, note(Wave::Triangle, 72, 0.35f, 0.3f, {0.003f, 0.1f, 0.6f, 0.35f}));
  b.normalise(0.6f);
  return b;
}

SampleBuffer coinNotEnough(int rate) {
  SampleBuffer b(rate, 0.5f, false);
  Envelope env{0.005f, 0.05f, 0.8f, 0.08f};
  Tone buzz = note(Wave::Square, 40, 0.14f, 0.3f, env, 0.4f);
  b.addTone(0.0f, buzz);
  buzz.startHz = buzz.endHz = midiHz(39);
  buzz.hold = 0.2f;
  b.addTone(0.18f, buzz);
  b.normalise(0.55f);
  return b;
}

SampleBuffer gameOver(int rate) {
  SampleBuffer b(rate, 1.8f, false);
  Envelope env{0.004f, 0.08f, 0.6f, 0.12f};
  const int melody[] = {76, 72, 69, 67, 64};
  for (int i = 0; i < 4; ++i) {
    b.addTone(0.18f * static_cast<float>(i), note(Wave::Square, melody[i], 0.14f, 0.22f, env, 0.25f));
  }
  Tone fall = note(Wave::Square, 64, 0.6f, 0.22f, {0.004f, 0.2f, 0.5f, 0.35f}, 0.25f);
  fall.endHz = midiHz(52);  // the last note droops
  b.addTone(0.72f, fall);
  const int bass[] = {57, 53, 48};
  for (int i = 0; i < 3; ++i) {
    b.addTone(0.36f * static_cast<float>(i), note(Wave::Triangle, bass[i] - 12, 0.3f, 0.35f, env));
  }
  b.normalise(0.6f);
  return b;
}

SampleBuffer click(int rate) {
  SampleBuffer b(rate, 0.06f, false);
  Tone t = note(Wave::Square, 84, 0.015f, 0.3f, {0.001f, 0.01f, 0.3f, 0.02f}, 0.5f);
  t.endHz = midiHz(72);
  b.addTone(0.0f, t);
  b.addFilteredNoise(0.0f, 0.005f, 6000.0f, 6000.0f, 0.4f, {0.0005f, 0.003f, 0.2f, 0.01f});
  b.normalise(0.5f);
  return b;
}

// A bright rising arpeggio that ends on a held high note: the run has passed the best.
SampleBuffer newBest(int rate) {
  SampleBuffer b(rate, 0.75f, false);
  Envelope env{0.003f, 0.04f, 0.6f, 0.06f};
  const int arpeggio[] = {72, 76, 79};
  for (int i = 0; i < 3; ++i) {
    b.addTone(0.08f * static_cast<float>(i), note(Wave::Square, arpeggio[i], 0.07f, 0.25f, env, 0.25f));
  }
  b.addTone(0.24f, note(Wave::Square, 84, 0.3f, 0.25f, {0.003f, 0.08f, 0.5f, 0.15f}, 0.25f));
  b.addTone(0.24f, note(Wave::Triangle, 60, 0.3f, 0.3f, {0.003f, 0.08f, 0.6f, 0.15f}));
  b.normalise(0.55f);
  return b;
}

SampleBuffer ambient(int rate) {
  const float length = 5.0f;
  SampleBuffer b(rate, length, true);
  // Slow gusts: the cutoff rises and falls, written as pieces that wrap around the loop.
  const float gusts[][3] = {
      {0.0f, 300.0f, 700.0f}, {1.25f, 700.0f, 350.0f}, {2.5f, 350.0f, 900.0f}, {3.75f, 900.0f, 300.0f}};
  for (const auto& g : gusts) {
    b.addFilteredNoise(g[0], 1.25f, g[1], g[2], 1.0f, {0.6f, 0.0f, 1.0f, 0.65f});
  }
  // Under the music of a run, which plays at a tenth of its volume.
  b.normalise(0.11f);
  return b;
}

// A calm, cheerful 8-bar loop, played twice: square lead, triangle bass, soft noise hats.
SampleBuffer music(int rate) {
  const float step = 0.225f;  // one eighth note (about 133 bpm)
  const int bars = 8;
  SampleBuffer b(rate, step * 8.0f * bars * 2.0f, true);  // played twice, second time with a varied ending
  // Chords per bar: C, Am, F, G, C, Em, F, G (roots as midi notes).
  const int roots[] = {48, 45, 41, 43, 48, 40, 41, 43};
  const int thirds[] = {4, 3, 4, 4, 4, 3, 4, 4};
  // Lead melody, one entry per eighth; 0 is a rest, negative holds the previous note.
  const int lead[2][64] = {{76, 0,  79, -1, 76, 74, 72, 0,  72, 0,  76, -1, 74, 72, 69, 0,  69, 0,  72, -1, 77, -1,
                            76, 74, 74, -1, 71, 0,  67, -1, 0,  0,  76, 0,  79, -1, 81, 79, 76, 0,  71, 0,  74, -1,
                            79, -1, 76, 0,  77, 0,  76, 74, 72, -1, 69, 0,  71, -1, 74, -1, 79, -1, 0,  0},
                           {76, 0,  79, -1, 76, 74, 72, 0,  72, 0,  76, -1, 74, 72, 69, 0,  69, 0,  72, -1, 77, -1,
                            76, 74, 74, -1, 71, 0,  67, -1, 0,  0,  76, 0,  79, -1, 84, 83, 81, 0,  79, 0,  76, -1,
                            71, -1, 74, 0,  72, 0,  74, 76, 77, -1, 76, 74, 72, -1, -1, -1, 67, -1, 71, -1}};
  Envelope leadEnv{0.01f, 0.08f, 0.55f, 0.08f};
  Envelope bassEnv{0.005f, 0.1f, 0.7f, 0.05f};
  Envelope padEnv{0.02f, 0.2f, 0.4f, 0.1f};
  for (int pass = 0; pass < 2; ++pass) {
    float passStart = static_cast<float>(pass) * step * 64.0f;
    for (int i = 0; i < 64; ++i) {
      int n = lead[pass][i];
      if (n <= 0) continue;
      int len = 1;
      while (i + len < 64 && lead[pass][i + len] == -1) ++len;
      Tone t = note(Wave::Square, n, step * static_cast<float>(len) * 0.85f, 0.14f, leadEnv, 0.25f);
      t.vibratoHz = 5.0f;
      t.vibratoDepth = len > 1 ? 0.006f : 0.0f;
      b.addTone(passStart + step * static_cast<float>(i), t);
    }
    for (int bar = 0; bar < bars; ++bar) {
      float barStart = passStart + step * 8.0f * static_cast<float>(bar);
      int root = roots[bar];
      // Bass: root, root, fifth, octave pattern on quarter notes.
      const int pattern[] = {0, 7, 12, 7};
      for (int q = 0; q < 4; ++q) {
        b.addTone(barStart + step * 2.0f * static_cast<float>(q),
                  note(Wave::Triangle, root + pattern[q], step * 1.6f, 0.32f, bassEnv));
      }
      // Soft arpeggiated chord an octave up, quiet, on the off-beats.
      const int chord[] = {12, 12 + thirds[bar], 19, 24};
      for (int e = 0; e < 4; ++e) {
        b.addTone(barStart + step * (2.0f * static_cast<float>(e) + 1.0f),
                  note(Wave::Square, root + chord[e], step * 0.5f, 0.05f, padEnv, 0.125f));
      }
      for (int e = 0; e < 8; ++e) {
        float vol = e % 2 == 0 ? 0.05f : 0.03f;
        b.addFilteredNoise(barStart + step * static_cast<float>(e), 0.01f, 7000.0f, 5000.0f, vol,
                           {0.001f, 0.02f, 0.0f, 0.03f});
      }
    }
  }
  // A run plays the music at a tenth of its volume, over the wind and the jetpack: full scale,
  // and a gentle saturation that lifts the quieter notes towards the loud ones.
  b.normalise(1.0f);
  constexpr float drive = 1.8f;
  for (float& s : b.samples()) s = std::tanh(drive * s) / std::tanh(drive);
  b.normalise(0.98f);
  return b;
}

// The quiet track of the secondary screens: the run music's chords, slow and soft, without a lead.
SampleBuffer menuMusic(int rate) {
  const float beat = 0.5f;
  const int roots[] = {48, 45, 41, 43, 48, 40, 41, 43};
  const int thirds[] = {4, 3, 4, 4, 4, 3, 4, 4};
  SampleBuffer b(rate, beat * 4.0f * 8.0f, true);
  Envelope padEnv{0.05f, 0.3f, 0.5f, 0.3f};
  Envelope bassEnv{0.02f, 0.3f, 0.6f, 0.2f};
  for (int bar = 0; bar < 8; ++bar) {
    const float barStart = beat * 4.0f * static_cast<float>(bar);
    const int root = roots[bar];
    b.addTone(barStart, note(Wave::Triangle, root, beat * 3.5f, 0.3f, bassEnv));
    const int chord[] = {12, 12 + thirds[bar], 19, 12 + thirds[bar]};
    for (int e = 0; e < 4; ++e) {
      b.addTone(barStart + beat * static_cast<float>(e),
                note(Wave::Triangle, root + chord[e] + 12, beat * 0.8f, 0.18f, padEnv));
    }
  }
  b.normalise(0.8f);
  return b;
}

const std::map<std::string, Recipe>& recipes() {
  static const std::map<std::string, Recipe> table = {
      {"jetpack", jetpack},      {"coin", coin},        {"coin_enough", coinEnough}, {"coin_not_enough", coinNotEnough},
      {"music", music},          {"ambient", ambient},  {"gameover", gameOver},      {"click", click},
      {"menu_music", menuMusic}, {"new_best", newBest},
  };
  return table;
}

}  // namespace

std::vector<std::string> recipeNames() {
  std::vector<std::string> names;
  for (const auto& [name, recipe] : recipes()) names.push_back(name);
  return names;
}

bool renderRecipe(const std::string& name, int sampleRate, std::vector<float>& out) {
  auto it = recipes().find(name);
  if (it == recipes().end()) return false;
  out = it->second(sampleRate).samples();
  return true;
}

}  // namespace zr
