#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "platform/render/RenderBackend.h"
#include "platform/ui/RectTransform.h"

namespace zr {

Rect Image::drawnRect(const Rect& rect) const {
  if (!picture || !keepAspect || picture->rect.width <= 0 || picture->rect.height <= 0) return rect;
  const float fit = std::min(rect.width / static_cast<float>(picture->rect.width),
                             rect.height / static_cast<float>(picture->rect.height));
  // Pixel art keeps even pixels: the largest whole factor that fits, on whole screen pixels; only a
  // picture larger than its rectangle is shrunk by the exact fraction.
  const float scale = fit >= 1.0f ? std::floor(fit) : fit;
  const float w = static_cast<float>(picture->rect.width) * scale;
  const float h = static_cast<float>(picture->rect.height) * scale;
  const float x = rect.x + (rect.width - w) * 0.5f, y = rect.y + (rect.height - h) * 0.5f;
  return fit >= 1.0f ? Rect{std::floor(x), std::floor(y), w, h} : Rect{x, y, w, h};
}

void Image::draw(RenderBackend& backend, const BitmapFont&, float alpha) const {
  const Rect rect = rectTransform().rect();
  if (!picture) {
    backend.fillRect(rect, fadedColor(alpha));
    return;
  }
  const Rect target = drawnRect(rect);
  backend.drawSprite(*picture, Affine2{target.width, 0.0f, 0.0f, target.height, target.x, target.y}, fadedColor(alpha));
}

}  // namespace zr
