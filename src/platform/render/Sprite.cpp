/*
 * Builds sprites sized from their texture; a null texture gives an empty 0 x 0 rectangle.
 */
#include "platform/render/Sprite.h"

namespace zr {

std::shared_ptr<Sprite> Sprite::create(std::shared_ptr<Texture> texture, Vec2 pivot, float pixelsPerUnit) {
  auto sprite = std::make_shared<Sprite>();
  // Reads the texture before the move below leaves it null.
  sprite->rect = {0, 0, texture ? texture->width() : 0, texture ? texture->height() : 0};
  sprite->texture = std::move(texture);
  sprite->pivot = pivot;
  sprite->pixelsPerUnit = pixelsPerUnit;
  return sprite;
}

}  // namespace zr
