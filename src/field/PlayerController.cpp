/*
 * Steers the character from held input, toggled presses or a replay source, and ends the run on an
 * enemy contact. onUpdate turns input into isFlying and keeps picture and sound in line with it;
 * onFixedUpdate turns isFlying into force and caps the speed. With a thrust source the flow
 * reverses: the physics step sets isFlying and the frame only shows it. Both do nothing until init
 * has supplied a jetpack and setGameStarted has switched the run on.
 */
#include "field/PlayerController.h"

#include <cassert>
#include <utility>

#include "data/ConstUtil.h"
#include "data/JetpackTemplate.h"
#include "data/PlayerTemplate.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Services.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace zr {

void PlayerController::init(const PlayerTemplate* playerTemplate, const JetpackTemplate* jetpackTemplate,
                            bool soundState, std::function<void()> onPlayerDie) {
  if (playerTemplate == nullptr || jetpackTemplate == nullptr) {
    services().log.warning("Could not init Playercontroller: Template is null");
    return;
  }
  playerSprite = gameObject().getComponent<SpriteRenderer>();
  player = gameObject().getComponent<Rigidbody2D>();
  jetpackSound = gameObject().getComponent<AudioSource>();
  jetpackSprite = jetpack.getComponent<SpriteRenderer>();
  // The main screen builds the character with all four; the steering below relies on them.
  assert(playerSprite && player && jetpackSound && jetpackSprite && "the character object is incomplete");

  this->onPlayerDie = std::move(onPlayerDie);
  currentJetpack = jetpackTemplate;

  jetpackSound->setMute(!soundState);
  playerSprite->sprite = playerTemplate->player;
  // The template's mass is in hundredths: 250 gives a body mass of 2.5. GhostController divides
  // the same way, so both must change together.
  player->setMass(static_cast<float>(playerTemplate->mass) / 100.0f);
  if (jetpackTemplate->jetpackSound) jetpackSound->setClip(jetpackTemplate->jetpackSound);
  jetpackSprite->sprite = jetpackTemplate->jetpackIdle;
}

// isFlying is left as it was, so flying() can still be true after a stop; readers such as
// JetpackFlame check gameStarted() as well.
void PlayerController::setGameStarted(bool isGameStarted) {
  this->isGameStarted = isGameStarted;
  toggledOn = isGameStarted;
  startFrame = services().time.frameCount;
}

void PlayerController::setThrustSource(std::function<bool()> source) { thrustSource = std::move(source); }

bool PlayerController::isThrustHeld() const {
  const Input& input = services().input;
  return input.isKeyHeld(Key::Space) || input.touchCount() > 0 || input.isKeyHeld(Key::Up);
}

bool PlayerController::isThrustPressed() const {
  const Input& input = services().input;
  if (input.wasKeyPressed(Key::Space) || input.wasKeyPressed(Key::Up)) return true;
  for (const Touch& touch : input.touches())
    if (touch.beganThisFrame) return true;
  return false;
}

// Changes toggledOn as it reads the input, so call it once per frame; a second call in the same
// frame would undo the tap.
bool PlayerController::wantsThrust() {
  if (!toggleThrust) return isThrustHeld();
  // The press that started the run already turned the thrust on.
  if (services().time.frameCount != startFrame && isThrustPressed()) toggledOn = !toggledOn;
  return toggledOn;
}

void PlayerController::onUpdate() {
  // Without a completed init there is nothing to steer; a paused world waits.
  if (!isGameStarted || currentJetpack == nullptr || scene().worldPaused()) return;
  if (thrustSource ? isFlying : wantsThrust()) {
    isFlying = true;
    jetpackSprite->sprite = currentJetpack->jetpackFlying;
    // Starting only when silent keeps the clip from restarting on every frame of thrust.
    if (!jetpackSound->isPlaying()) jetpackSound->play();
  } else {
    isFlying = false;
    jetpackSprite->sprite = currentJetpack->jetpackIdle;
    jetpackSound->stop();
  }
}

void PlayerController::onFixedUpdate() {
  if (!isGameStarted || currentJetpack == nullptr) return;
  // The source is asked exactly once per running physics step, so a replay that advances on each
  // call stays in step.
  if (thrustSource) isFlying = thrustSource();
  if (isFlying)
    player->addForce({0.0f, static_cast<float>(currentJetpack->accelaration) * ConstUtil::playerAccelarationFactor});
  const Vec2 velocity = player->velocity();
  const float maxSpeed = static_cast<float>(currentJetpack->maxSpeed);
  const float speed = velocity.length();
  // Scales both axes, keeping the direction: (6, 8) has length 10, so a cap of 5 makes it (3, 4).
  // GhostController repeats this force and cap; a change here alone would make the ghost leave its
  // recorded path.
  if (speed > maxSpeed) player->setVelocity(velocity * (maxSpeed / speed));
}

void PlayerController::onContactBegin(const Contact& contact) {
  if (contact.otherCollider == nullptr || !contact.otherCollider->gameObject().compareTag("Enemy")) return;
  // A contact can only come from a body, which init took; before init there is no sound to stop.
  if (jetpackSound != nullptr) jetpackSound->stop();
  // Cleared before the callback, so onPlayerDie already sees the run as over.
  isGameStarted = false;
  if (onPlayerDie) onPlayerDie();
  if (player != nullptr) player->setVelocity({0.0f, 0.0f});
}

}  // namespace zr
