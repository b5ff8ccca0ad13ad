#include "field/GhostController.h"

#include "data/ConstUtil.h"
#include "data/JetpackTemplate.h"
#include "data/PlayerTemplate.h"
#include "platform/core/Services.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/render/Display.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/GameObject.h"

namespace zr {

namespace {

// The marker keeps this far inside the view's edge.
constexpr float markerInset = 0.6f;

}  // namespace

void GhostController::race(const Replay& run, const PlayerTemplate& player, const JetpackTemplate& jetpackTemplate) {
  best = run;
  thrust.emplace(*best);
  jetpack = &jetpackTemplate;
  steps = 0;
  isRacing = best->deathStep != 0;
  gameObject().setActive(true);
  body = gameObject().getComponent<Rigidbody2D>();
  if (auto* picture = gameObject().getComponent<SpriteRenderer>()) picture->sprite = player.player;
  body->setMass(static_cast<float>(player.mass) / 100.0f);
  transform().setPosition({best->startX + lineOffset, best->startY, transform().position().z});
  body->setVelocity({best->startSpeedX, best->startSpeedY});
}

void GhostController::onFixedUpdate() {
  if (!isRacing) return;
  if (steps >= (best->deathStep >= 0 ? best->deathStep : best->stepCount())) {
    // The best run ended with the last step: the ghost stays where that step left it.
    isRacing = false;
    body->setVelocity({0.0f, 0.0f});
    body->setGravityScale(0.0f);
    return;
  }
  // The pilot's own step: the jetpack's force while thrust was on, then the speed cap.
  if (thrust->next())
    body->addForce({0.0f, static_cast<float>(jetpack->accelaration) * ConstUtil::playerAccelarationFactor});
  const Vec2 velocity = body->velocity();
  const float maxSpeed = static_cast<float>(jetpack->maxSpeed);
  const float speed = velocity.length();
  if (speed > maxSpeed) body->setVelocity(velocity * (maxSpeed / speed));
  ++steps;
}

void GhostController::onUpdate() {
  const Rect view = camera.visibleRect(services().display.size());
  const Vec3 ghost = transform().position();
  const bool above = ghost.y > view.y + view.height;
  const bool below = ghost.y < view.y;
  marker.gameObject().setActive(above || below);
  if (!(above || below)) return;
  const float y = above ? view.y + view.height - markerInset : view.y + markerInset;
  marker.transform().setPosition({ghost.x, y, ghost.z});
}

}  // namespace zr
