#pragma once

#include <memory>

#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"

namespace zr {

/// Turns generated textures into sprites the UI can show.
class SpriteUtil {
 public:
  SpriteUtil() = delete;

  /// A sprite over the whole texture, pivot at the centre, 100 pixels per unit; nullptr (and
  /// nothing created) for an absent texture.
  static SpriteRef texture2DToSprite(std::shared_ptr<Texture> texture);
};

}  // namespace zr
