#pragma once

#include <memory>

#include "platform/core/Math.h"
#include "platform/render/Texture.h"

namespace zr {

/// A rectangle of a texture with a pivot (normalised, (0.5, 0.5) is the centre) and a scale:
/// pixelsPerUnit texture pixels make one world unit.
struct Sprite {
  std::shared_ptr<Texture> texture;
  RectInt rect{};
  Vec2 pivot{0.5f, 0.5f};
  float pixelsPerUnit = 100.0f;

  /// Size in world units.
  Vec2 worldSize() const {
    return {static_cast<float>(rect.width) / pixelsPerUnit, static_cast<float>(rect.height) / pixelsPerUnit};
  }
  /// A sprite covering the whole texture.
  static std::shared_ptr<Sprite> create(std::shared_ptr<Texture> texture, Vec2 pivot = {0.5f, 0.5f},
                                        float pixelsPerUnit = 100.0f);
};

using SpriteRef = std::shared_ptr<Sprite>;

}  // namespace zr
