#pragma once

#include "platform/core/Math.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Component.h"

namespace zr {

/// Draws a sprite at its object's transform. Drawn while enabled on an active object;
/// higher sortingOrder draws later (on top), equal orders keep creation order.
class SpriteRenderer : public Component {
 public:
  SpriteRef sprite;
  /// Multiplies the sprite's colours.
  Color color{};
  /// World-space size; zero uses the sprite's own size (its pixels over pixelsPerUnit).
  Vec2 size{};
  int sortingOrder = 0;
  /// Mirrors the picture about its pivot.
  bool flipX = false;

  /// The size drawn in world units.
  Vec2 drawnSize() const;
  /// Maps the sprite's unit square into world space (pivot at the transform's origin).
  Affine2 worldQuad() const;

 protected:
  void onCreate() override;
  void onDestroy() override;
};

}  // namespace zr
