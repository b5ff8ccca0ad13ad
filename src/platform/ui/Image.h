#pragma once

#include <utility>

#include "platform/render/Sprite.h"
#include "platform/ui/Graphic.h"

namespace zr {

/// Draws a sprite stretched over its rectangle, or fitted inside it keeping the sprite's aspect
/// ratio when preserveAspect is set: then at the largest whole factor of its pixels that fits (so
/// pixel art keeps even pixels), centred on whole screen pixels. Without a sprite it is a flat
/// rectangle of its colour.
class Image final : public Graphic {
 public:
  const SpriteRef& sprite() const { return picture; }
  void setSprite(SpriteRef value) { picture = std::move(value); }
  bool preserveAspect() const { return keepAspect; }
  void setPreserveAspect(bool value) { keepAspect = value; }

  /// The screen rectangle the sprite covers within rect.
  Rect drawnRect(const Rect& rect) const;
  void draw(RenderBackend& backend, const BitmapFont& font, float alpha) const override;

 private:
  SpriteRef picture;
  bool keepAspect = false;
};

}  // namespace zr
