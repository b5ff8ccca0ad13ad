#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "synth/Recipes.h"
#include "synth/Synth.h"

namespace zr {
namespace {

TEST(SynthEnvelope, FollowsAttackDecaySustainRelease) {
  Envelope env{0.1f, 0.1f, 0.5f, 0.2f};
  struct Case {
    float t;
    float level;
  };
  const Case cases[] = {{0.0f, 0.0f}, {0.05f, 0.5f}, {0.1f, 1.0f}, {0.15f, 0.75f}, {0.3f, 0.5f},
                        {1.0f, 0.5f}, {1.1f, 0.25f}, {1.2f, 0.0f}, {5.0f, 0.0f},   {-1.0f, 0.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.t);
    EXPECT_NEAR(envelopeAt(env, c.t, 1.0f), c.level, 1e-4f);
  }
  // Released during the attack: fades from the level reached, not from full.
  EXPECT_NEAR(envelopeAt(env, 0.05f + 0.1f, 0.05f), 0.25f, 1e-4f);
}

TEST(SynthPitch, MidiNotesAndSquarePeriod) {
  EXPECT_NEAR(midiHz(69), 440.0f, 1e-3f);
  EXPECT_NEAR(midiHz(81), 880.0f, 1e-2f);
  EXPECT_NEAR(midiHz(60), 261.63f, 1e-2f);

  // A 441 Hz square at 44100 Hz changes sign every 50 samples.
  SampleBuffer b(44100, 0.1f, false);
  Tone t;
  t.startHz = t.endHz = 441.0f;
  t.hold = 0.1f;
  t.env = {0.0001f, 0.0001f, 1.0f, 0.0001f};
  b.addTone(0.0f, t);
  int crossings = 0;
  for (std::size_t i = 1; i < b.samples().size(); ++i) {
    if ((b.samples()[i - 1] > 0.0f) != (b.samples()[i] > 0.0f)) ++crossings;
  }
  EXPECT_NEAR(crossings, 88, 2);
}

TEST(SynthBuffer, WrapCarriesTailsToTheStart) {
  for (bool wrap : {false, true}) {
    SCOPED_TRACE(wrap);
    SampleBuffer b(1000, 1.0f, wrap);
    Tone t;
    t.wave = Wave::Triangle;
    t.startHz = t.endHz = 50.0f;
    t.hold = 0.3f;
    t.env = {0.01f, 0.0f, 1.0f, 0.01f};
    b.addTone(0.9f, t);
    float early = 0.0f;
    for (int i = 0; i < 100; ++i) early = std::max(early, std::fabs(b.samples()[static_cast<std::size_t>(i)]));
    if (wrap) {
      EXPECT_GT(early, 0.1f);
    } else {
      EXPECT_EQ(early, 0.0f);
    }
  }
}

TEST(SynthRecipes, EverySoundRendersWithinRangeAndLength) {
  // Seconds each sound should last; loops must be close to their length so they repeat evenly.
  const std::map<std::string, std::pair<float, float>> lengths = {
      {"jetpack", {0.9f, 1.2f}},         {"coin", {0.1f, 0.5f}},    {"coin_enough", {0.4f, 1.5f}},
      {"coin_not_enough", {0.2f, 0.8f}}, {"music", {15.0f, 30.0f}}, {"ambient", {4.0f, 6.0f}},
      {"gameover", {0.8f, 2.5f}},        {"click", {0.01f, 0.15f}}, {"new_best", {0.4f, 1.0f}},
      {"menu_music", {10.0f, 30.0f}}};
  ASSERT_EQ(recipeNames().size(), lengths.size());
  for (const auto& name : recipeNames()) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(lengths.count(name));
    std::vector<float> s;
    ASSERT_TRUE(renderRecipe(name, 22050, s));
    float seconds = static_cast<float>(s.size()) / 22050.0f;
    EXPECT_GE(seconds, lengths.at(name).first);
    EXPECT_LE(seconds, lengths.at(name).second);
    float peak = 0.0f;
    for (float v : s) {
      ASSERT_TRUE(std::isfinite(v));
      peak = std::max(peak, std::fabs(v));
    }
    EXPECT_LE(peak, 1.0f);
    EXPECT_GT(peak, 0.1f);  // audible
  }
  std::vector<float> s;
  EXPECT_FALSE(renderRecipe("nope", 22050, s));
}

TEST(SynthRecipes, LoopsJoinWithoutAClick) {
  for (const char* name : {"jetpack", "ambient", "music", "menu_music"}) {
    SCOPED_TRACE(name);
    std::vector<float> s;
    ASSERT_TRUE(renderRecipe(name, 22050, s));
    // The step across the loop point is no bigger than the largest step inside the sound.
    float largest = 0.0f;
    for (std::size_t i = 1; i < s.size(); ++i) largest = std::max(largest, std::fabs(s[i] - s[i - 1]));
    EXPECT_LE(std::fabs(s.front() - s.back()), largest);
    // And the start is not silent, as it would be for a sound that fades in.
    float startPeak = 0.0f;
    for (std::size_t i = 0; i < 2205; ++i) startPeak = std::max(startPeak, std::fabs(s[i]));
    EXPECT_GT(startPeak, 0.02f);
  }
}

}  // namespace
}  // namespace zr
