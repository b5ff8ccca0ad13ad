#pragma once

#include "platform/core/Math.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"

namespace zr {

/// Draws one frame. Coordinates are screen pixels with the origin at the bottom-left, y up.
class RenderBackend {
 public:
  virtual ~RenderBackend() = default;
  virtual int width() const = 0;
  virtual int height() const = 0;
  /// Starts a frame cleared to the colour.
  virtual void beginFrame(Color clear) = 0;
  /// Draws the sprite's rectangle mapped by quad: the unit square (0..1, 0..1) of the sprite rect
  /// goes through quad onto the screen. Mirroring and rotation come from quad. The tint multiplies.
  virtual void drawSprite(const Sprite& sprite, const Affine2& quad, Color tint) = 0;
  /// Fills an axis-aligned screen rectangle (blended with the colour's alpha).
  virtual void fillRect(const Rect& rect, Color colour) = 0;
  /// Restricts drawing to rect until clearClip (scroll views use it).
  virtual void setClip(const Rect& rect) = 0;
  virtual void clearClip() = 0;
  /// Finishes the frame (presents it in a window).
  virtual void endFrame() = 0;
  /// The last finished frame as an RGBA texture (row 0 at the bottom).
  virtual Texture readFrame() const = 0;
};

}  // namespace zr
