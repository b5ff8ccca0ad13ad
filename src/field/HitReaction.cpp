/*
 * Turns the first enemy contact of a running game into a freeze, a knock and a lasting spin.
 * onContactBegin holds the world and starts knockDown, which releases it after the pause and sets
 * the spin that onUpdate applies each frame. isHit is never cleared, so one instance reacts only
 * once.
 */
#include "field/HitReaction.h"

#include "field/PlayerController.h"
#include "field/ScreenFlash.h"
#include "field/ScreenShake.h"
#include "platform/core/Services.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace zr {

void HitReaction::onFixedUpdate() { wasRunning = player.gameStarted(); }

void HitReaction::onContactBegin(const Contact& contact) {
  if (isHit || !wasRunning || contact.otherCollider == nullptr ||
      !contact.otherCollider->gameObject().compareTag("Enemy"))
    return;
  isHit = true;
  body.setCollisionsEnabled(false);
  screenFlash.flash();
  screenShake.shake();
  scene().holdWorld();
  // Knocked away from the side the enemy came from.
  const float enemyX = contact.otherCollider->transform().position().x;
  const float away = transform().position().x >= enemyX ? 1.0f : -1.0f;
  startRoutine(knockDown(away));
}

Routine HitReaction::knockDown(float away) {
  co_await seconds(hitStopSeconds);
  scene().releaseWorld();
  // With the enemy at x 2 and the pilot at x 1, away is -1: the velocity becomes (-3, 6) and
  // spinDirection +1.
  body.setVelocity({away * knockAway, knockUp});
  spinDirection = -away;  // turning over backwards, away from the hit
  isTumbling = true;
}

void HitReaction::onUpdate() {
  if (!isTumbling) return;
  Vec3 turn = transform().eulerAngles();
  turn.z += spinDirection * spin * services().time.deltaTime;
  transform().setEulerAngles(turn);
}

}  // namespace zr
