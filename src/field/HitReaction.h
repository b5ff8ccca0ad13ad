#pragma once

#include "platform/scene/Component.h"

namespace zr {

class PlayerController;
class Rigidbody2D;
class ScreenFlash;
class ScreenShake;

/// The pilot's answer to the enemy that ends his run: the world stops for a moment (hit-stop), the
/// screen flashes for one frame and shakes, then the pilot tumbles down, turning, free of the enemy:
/// his body touches nothing any more, so the enemy flies on through him instead of dragging him.
/// It sits on the character's object beside the PlayerController, which ends the run.
class HitReaction final : public Component {
 public:
  /// How long the world stands still after the hit.
  static constexpr float hitStopSeconds = 0.08f;
  /// The knock the pilot gets when the world moves again: up and away from the enemy, in world
  /// units per second, before gravity takes him down out of the view.
  static constexpr float knockUp = 6.0f;
  static constexpr float knockAway = 3.0f;
  /// Degrees per second of the tumble.
  static constexpr float spin = 540.0f;

  HitReaction(const PlayerController& player, Rigidbody2D& body, ScreenFlash& flash, ScreenShake& shake)
      : player(player), body(body), screenFlash(flash), screenShake(shake) {}

  bool tumbling() const { return isTumbling; }

 protected:
  void onFixedUpdate() override;
  void onUpdate() override;
  void onContactBegin(const Contact& contact) override;

 private:
  Routine knockDown(float away);

  const PlayerController& player;
  Rigidbody2D& body;
  ScreenFlash& screenFlash;
  ScreenShake& screenShake;
  // The run was under way at the last step: the controller switches itself off in the same
  // contact report, before this component hears of it.
  bool wasRunning = false;
  bool isHit = false;
  bool isTumbling = false;
  float spinDirection = 1.0f;
};

}  // namespace zr
