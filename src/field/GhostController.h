#pragma once

#include <optional>

#include "data/Replay.h"
#include "data/ThrustCursor.h"
#include "platform/scene/Component.h"

namespace zr {

class Camera;
class JetpackTemplate;
class PlayerTemplate;
class Rigidbody2D;
class SpriteRenderer;

/// The ghost of a chapter's best run: the pilot's picture, translucent, on a line of its own to
/// one side. It flies the best run's thrust step by step with that run's character and jetpack,
/// as the pilot did, and stops where that run ended. It has no collider, so it touches nothing.
/// While it is above or below the view a small marker at the view's edge shows its height.
class GhostController final : public Component {
 public:
  /// How far beside the pilot's line the ghost flies.
  static constexpr float lineOffset = 1.6f;

  /// picture is on this object; marker is an object of its own, shown while the ghost is out of view.
  GhostController(Camera& camera, SpriteRenderer& marker) : camera(camera), marker(marker) {}

  /// Starts the ghost on best (copied) from the best run's start. The templates are the catalog's.
  void race(const Replay& best, const PlayerTemplate& player, const JetpackTemplate& jetpack);
  bool racing() const { return isRacing; }
  /// Steps flown so far; the ghost stops at the best run's last.
  long long stepsFlown() const { return steps; }

 protected:
  void onFixedUpdate() override;
  void onUpdate() override;

 private:
  Camera& camera;
  SpriteRenderer& marker;
  std::optional<Replay> best;
  std::optional<ThrustCursor> thrust;
  Rigidbody2D* body = nullptr;
  const JetpackTemplate* jetpack = nullptr;
  bool isRacing = false;
  long long steps = 0;
};

}  // namespace zr
