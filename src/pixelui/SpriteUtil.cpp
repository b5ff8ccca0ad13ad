/*
 * Wraps a texture in a centred sprite, passing an absent texture through as nullptr.
 */
#include "pixelui/SpriteUtil.h"

#include <utility>

namespace zr {

SpriteRef SpriteUtil::texture2DToSprite(std::shared_ptr<Texture> texture) {
  if (!texture) return nullptr;
  return Sprite::create(std::move(texture), {0.5f, 0.5f}, 100.0f);
}

}  // namespace zr
