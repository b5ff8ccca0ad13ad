#pragma once

#include <array>
#include <utility>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Component.h"

namespace zr {

class PlayerController;
class SpriteRenderer;

/// The jetpack's flame while the pilot thrusts: a few frames of flame flickering under the
/// jetpack's picture, and small sparks falling from it into the world behind the climb. It is an
/// object of its own under the jetpack; the jetpack's own picture is left to the PlayerController.
/// Sparks come from a fixed pool on fixed paths (no draws from the game's random generator).
class JetpackFlame final : public Component {
 public:
  static constexpr float framesPerSecond = 15.0f;
  static constexpr int sparkCount = 12;
  static constexpr float sparkLife = 0.3f;
  static constexpr float sparkEvery = 0.04f;
  /// How fast the sparks fall away from the nozzle, in world units per second.
  static constexpr float sparkSpeed = 4.0f;

  /// jetpack draws the jetpack; the flame hangs under its picture. frames are the flame's
  /// pictures with their pivot at the top; spark is one spark's picture.
  JetpackFlame(const PlayerController& player, SpriteRenderer& jetpack, std::vector<SpriteRef> frames, SpriteRef spark)
      : player(player), jetpack(jetpack), frames(std::move(frames)), spark(std::move(spark)) {}

  /// With reduced motion the flame stands still on its first frame and throws no sparks.
  void setReducedMotion(bool value) { reducedMotion = value; }
  bool burning() const;
  /// The flame picture on show, by its index in frames.
  int frameShown() const { return shownFrame; }
  int liveSparks() const;

 protected:
  void onCreate() override;
  void onUpdate() override;

 private:
  struct Spark {
    SpriteRenderer* sprite = nullptr;
    Vec2 origin{};
    Vec2 velocity{};
    float bornAt = 0.0f;
  };

  void throwSpark(Vec2 at, float now);

  const PlayerController& player;
  SpriteRenderer& jetpack;
  std::vector<SpriteRef> frames;
  SpriteRef spark;
  SpriteRenderer* flame = nullptr;
  std::array<Spark, sparkCount> sparks{};
  int nextSpark = 0;
  int shownFrame = 0;
  float lastSparkAt = -1.0f;
  bool reducedMotion = false;
};

}  // namespace zr
