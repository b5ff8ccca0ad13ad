/*
 * Lists each renderer in its scene's registry from creation to destruction and derives its
 * world-space quad.
 */
#include "platform/render/SpriteRenderer.h"

#include "platform/scene/Scene.h"

namespace zr {

void SpriteRenderer::onCreate() { scene().registry<SpriteRenderer>().add(this); }
void SpriteRenderer::onDestroy() { scene().registry<SpriteRenderer>().remove(this); }

Vec2 SpriteRenderer::drawnSize() const {
  if (size.x != 0.0f || size.y != 0.0f) return size;
  return sprite ? sprite->worldSize() : Vec2{};
}

Affine2 SpriteRenderer::worldQuad() const {
  const Vec2 s = drawnSize();
  const Vec2 pivot = sprite ? sprite->pivot : Vec2{0.5f, 0.5f};
  // The offset below uses sx too, so flipping keeps the pivot fixed: width 2 with pivot 0.25 spans
  // -0.5 to 1.5, flipped 0.5 to -1.5.
  const float sx = flipX ? -s.x : s.x;
  // Unit square -> pivot at the origin -> scaled (and mirrored) -> world.
  const Affine2 local{sx, 0.0f, 0.0f, s.y, -pivot.x * sx, -pivot.y * s.y};
  return transform().localToWorld() * local;
}

}  // namespace zr
