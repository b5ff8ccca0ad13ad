#pragma once

#include <array>
#include <utility>

#include "platform/core/Math.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Component.h"

namespace zr {

class SpriteRenderer;

/// The glint of a collected coin: a star that flashes where the coin was and a ring of sparks
/// flying out from it, gone after lifeSeconds. The pieces are a fixed pool made once, so a
/// pick-up creates no objects, and they move on fixed paths, so effects draw nothing from the
/// game's random generator.
class PickupSparkle final : public Component {
 public:
  static constexpr int sparksPerBurst = 8;
  /// Bursts that can be on show at once: a whole chain of coins collected in quick succession.
  static constexpr int burstSlots = 3;
  static constexpr float lifeSeconds = 0.3f;
  /// How fast the sparks fly out, in world units per second.
  static constexpr float sparkSpeed = 12.0f;

  /// star is the glint's picture, spark the picture of one spark; both are drawn at their own
  /// size in world units.
  PickupSparkle(SpriteRef star, SpriteRef spark) : star(std::move(star)), spark(std::move(spark)) {}

  /// Starts a burst at a world position; with reduced motion nothing is shown.
  void burst(Vec2 at);
  void setReducedMotion(bool value) { reducedMotion = value; }
  /// Pieces on show now.
  int liveCount() const;

 protected:
  void onCreate() override;
  void onUpdate() override;

 private:
  struct Burst {
    std::array<SpriteRenderer*, sparksPerBurst + 1> pieces{};  // the star first, then the sparks
    Vec2 origin{};
    float startedAt = 0.0f;
    bool live = false;
  };

  void place(Burst& burst, float age);
  void retire(Burst& burst);

  SpriteRef star;
  SpriteRef spark;
  std::array<Burst, burstSlots> bursts{};
  int nextSlot = 0;
  bool reducedMotion = false;
};

}  // namespace zr
