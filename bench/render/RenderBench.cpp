/*
 * Measures how long the software renderer takes to draw one fixed 540 x 960 frame of 150 sprites.
 * makeFrame prepares the pictures, placements and tints once, outside the timed loop, and
 * softwareFrame150Sprites replays that list between beginFrame and endFrame in each iteration. The
 * generator starts from a constant, so the same scene is drawn on each run and timings can be
 * compared.
 */
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/render/SoftwareRenderer.h"

namespace zr {
namespace {

// Pixel-art test picture: a disc on a transparent square, with a few colour bands.
std::shared_ptr<Texture> makeCharacter(int size, std::uint8_t hue) {
  auto t = std::make_shared<Texture>(size, size);
  const float r = 0.5f * static_cast<float>(size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const float dx = static_cast<float>(x) + 0.5f - r, dy = static_cast<float>(y) + 0.5f - r;
      const bool inside = dx * dx + dy * dy < r * r;
      // The cast keeps the low 8 bits: in the 24-pixel picture row 22 gives 264, stored as 8, so
      // the green ramp starts again near the top rows.
      t->fill(x, y, 1, 1, inside ? Color32{hue, static_cast<std::uint8_t>(y * 12), 90, 255} : Color32{});
    }
  return t;
}

struct Draw {
  SpriteRef sprite;
  Affine2 quad{};
  Color tint{};
};

// One play-field frame: a full-screen background and 149 characters, coins and decorations;
// half of them mirrored, some tinted, a few turned.
std::vector<Draw> makeFrame() {
  std::vector<Draw> draws;
  auto background = std::make_shared<Texture>(90, 160);
  for (int y = 0; y < 160; ++y) background->fill(0, y, 90, 1, {20, static_cast<std::uint8_t>(y), 120, 255});
  draws.push_back({Sprite::create(background), {540.0f, 0.0f, 0.0f, 960.0f, 0.0f, 0.0f}, {}});

  const SpriteRef pictures[3] = {Sprite::create(makeCharacter(16, 200)), Sprite::create(makeCharacter(24, 90)),
                                 Sprite::create(makeCharacter(12, 250))};
  std::uint32_t seed = 12345u;
  auto next = [&seed](int range) {
    seed = seed * 1664525u + 1013904223u;
    // The low bits of such a generator repeat after short periods, so they are shifted out before
    // the remainder is taken.
    return static_cast<int>((seed >> 8) % static_cast<std::uint32_t>(range));
  };
  for (int i = 0; i < 149; ++i) {
    const SpriteRef& picture = pictures[i % 3];
    const float size = static_cast<float>(picture->rect.width * (3 + next(3)));  // 3x to 5x pixel scale
    // The random point is the sprite's centre, so sprites near an edge hang over it by up to half
    // their size and exercise clipping.
    const float x = static_cast<float>(next(540)) - 0.5f * size, y = static_cast<float>(next(960)) - 0.5f * size;
    Affine2 quad{size, 0.0f, 0.0f, size, x, y};
    // A negative x axis mirrors the picture; moving the origin by size keeps it on the same span,
    // x to x + size.
    if (i % 2 == 1) quad = {-size, 0.0f, 0.0f, size, x + size, y};
    // Matches i = 7, 37, 67, 97 and 127. These are odd, so the turned quad replaces the mirrored
    // one set just above.
    if (i % 30 == 7) {
      const float c = std::cos(0.4f) * size, s = std::sin(0.4f) * size;
      quad = {c, s, -s, c, x, y};
    }
    const Color tint = i % 10 == 3 ? Color{1.0f, 0.6f, 0.6f, 0.8f} : Color{};
    draws.push_back({picture, quad, tint});
  }
  return draws;
}

void softwareFrame150Sprites(benchmark::State& state) {
  SoftwareRenderer renderer(540, 960);
  const std::vector<Draw> draws = makeFrame();
  for (auto _ : state) {
    renderer.beginFrame({0.0f, 0.0f, 0.0f, 1.0f});
    for (const Draw& d : draws) renderer.drawSprite(*d.sprite, d.quad, d.tint);
    renderer.endFrame();
    // Makes the pixels count as used, so the drawing cannot be optimised away.
    benchmark::DoNotOptimize(renderer.pixels().pixels().data());
  }
}
BENCHMARK(softwareFrame150Sprites)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace zr
