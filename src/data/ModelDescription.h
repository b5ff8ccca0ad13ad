#pragma once

#include <optional>
#include <string>

#include "platform/core/Math.h"
#include "platform/render/Sprite.h"

namespace zr {

enum class ShapeKind { NONE, BOX, CIRCLE };

/// Collision shape of an object model, in world units.
struct ShapeDescription {
  ShapeKind kind = ShapeKind::NONE;
  Vec2 size{};          // BOX
  float radius = 0.0f;  // CIRCLE
  bool isTrigger = false;
};

/// Slow downward drift of a decoration; the speed is drawn from fallSpeed ± fallSpeedDelta.
struct DriftDescription {
  float fallSpeed = 2.0f;
  float fallSpeedDelta = 0.5f;
};

/// An object model as the catalog describes it. The play field turns it into a scene recipe.
struct ModelDescription {
  std::string name;
  std::string tag;
  std::string spritePath;
  SpriteRef sprite;
  ShapeDescription shape{};
  std::optional<DriftDescription> drift;
};

}  // namespace zr
