#include "field/JetpackFlame.h"

#include <cmath>
#include <string>

#include "field/PlayerController.h"
#include "platform/core/Services.h"
#include "platform/core/Time.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace zr {

namespace {

// Behind the jetpack (9) and the pilot (10): the flame comes out from under the nozzle.
constexpr int flameSortingOrder = 8;
// The sparks drift sideways on a fixed round of small offsets, so they spread without chance.
constexpr float sparkDrift[] = {-0.8f, 0.5f, -0.3f, 0.9f, -0.6f, 0.2f};
constexpr Color sparkColours[] = {Color::fromBytes(255, 243, 160), Color::fromBytes(255, 177, 59),
                                  Color::fromBytes(240, 106, 42)};
// One art pixel: the flame overlaps the last row of the jetpack's picture, its nozzle.
constexpr float artPixel = 1.0f / 8.0f;

}  // namespace

void JetpackFlame::onCreate() {
  GameObject& object = scene().createObject("JetpackFlame", &jetpack.gameObject());
  flame = &object.addComponent<SpriteRenderer>();
  flame->sortingOrder = flameSortingOrder;
  flame->setEnabled(false);
  for (std::size_t i = 0; i < sparks.size(); ++i) {
    // Sparks live in the world, not on the pilot, so they trail behind the climb.
    auto& sprite = scene().createObject("FlameSpark " + std::to_string(i)).addComponent<SpriteRenderer>();
    sprite.sprite = spark;
    sprite.sortingOrder = flameSortingOrder;
    sprite.color = sparkColours[i % std::size(sparkColours)];
    sprite.setEnabled(false);
    sparks[i].sprite = &sprite;
  }
}

bool JetpackFlame::burning() const { return flame != nullptr && flame->enabled(); }

int JetpackFlame::liveSparks() const {
  int count = 0;
  for (const Spark& s : sparks) count += s.sprite->enabled() ? 1 : 0;
  return count;
}

void JetpackFlame::onUpdate() {
  const float now = services().time.time;
  // A dead pilot's controller keeps its last thrust state: the flame goes out with the run.
  const bool thrusting = player.gameStarted() && player.flying() && !frames.empty();
  flame->setEnabled(thrusting);
  if (thrusting) {
    shownFrame =
        reducedMotion ? 0 : static_cast<int>(std::floor(now * framesPerSecond)) % static_cast<int>(frames.size());
    flame->sprite = frames[static_cast<std::size_t>(shownFrame)];
    const float bottom = -jetpack.drawnSize().y / 2.0f + artPixel;
    flame->transform().setLocalPosition({0.0f, bottom, 0.0f});
    if (!reducedMotion && (lastSparkAt < 0.0f || now - lastSparkAt >= sparkEvery)) {
      const float below = flame->drawnSize().y;
      throwSpark(flame->transform().position().xy() - Vec2{0.0f, below}, now);
      lastSparkAt = now;
    }
  }
  for (Spark& s : sparks) {
    if (!s.sprite->enabled()) continue;
    const float age = now - s.bornAt;
    if (age >= sparkLife) {
      s.sprite->setEnabled(false);
      continue;
    }
    const Vec2 at = s.origin + s.velocity * age;
    s.sprite->transform().setPosition({at.x, at.y, 0.0f});
    s.sprite->color.a = 1.0f - age / sparkLife;
  }
}

void JetpackFlame::throwSpark(Vec2 at, float now) {
  Spark& s = sparks[static_cast<std::size_t>(nextSpark)];
  s.origin = at;
  s.velocity = {sparkDrift[static_cast<std::size_t>(nextSpark) % std::size(sparkDrift)], -sparkSpeed};
  s.bornAt = now;
  s.sprite->color.a = 1.0f;
  s.sprite->transform().setPosition({at.x, at.y, 0.0f});
  s.sprite->setEnabled(true);
  nextSpark = (nextSpark + 1) % sparkCount;
}

}  // namespace zr
