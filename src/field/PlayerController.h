#pragma once

#include <functional>

#include "platform/scene/Component.h"

namespace zr {

class AudioSource;
class GameObject;
class JetpackTemplate;
class PlayerTemplate;
class Rigidbody2D;
class SpriteRenderer;

/// The flying character: samples thrust input each frame, pushes and caps the body each physics
/// step, and dies on touching an "Enemy". A paused world takes no thrust input.
class PlayerController final : public Component {
 public:
  /// jetpack is the child object that draws the jetpack.
  explicit PlayerController(GameObject& jetpack) : jetpack(jetpack) {}

  /// Configures the character with the selected templates; templates are owned by the catalog and
  /// must outlive the screen. An absent template logs a warning and changes nothing.
  void init(const PlayerTemplate* playerTemplate, const JetpackTemplate* jetpackTemplate, bool soundState,
            std::function<void()> onPlayerDie);
  /// Switches input, thrust and the speed cap on or off. With toggled thrust, starting turns the
  /// thrust on: the press that started the run is its first tap.
  void setGameStarted(bool isGameStarted);
  /// Takes the thrust of each physics step from source instead of the player's input (a replay);
  /// an empty source gives the input back.
  void setThrustSource(std::function<bool()> source);
  /// Thrust while a key or finger is held (false), or switched on and off by each press (true).
  void setToggleThrust(bool value) { toggleThrust = value; }

  bool flying() const { return isFlying; }
  bool gameStarted() const { return isGameStarted; }

 protected:
  void onUpdate() override;
  void onFixedUpdate() override;
  void onContactBegin(const Contact& contact) override;

 private:
  bool isThrustHeld() const;
  bool isThrustPressed() const;
  bool wantsThrust();

  GameObject& jetpack;
  AudioSource* jetpackSound = nullptr;
  bool isFlying = false;
  Rigidbody2D* player = nullptr;
  SpriteRenderer* playerSprite = nullptr;
  SpriteRenderer* jetpackSprite = nullptr;
  const JetpackTemplate* currentJetpack = nullptr;
  bool isGameStarted = false;
  bool toggleThrust = false;
  bool toggledOn = false;
  long long startFrame = 0;
  std::function<void()> onPlayerDie;
  std::function<bool()> thrustSource;
};

}  // namespace zr
