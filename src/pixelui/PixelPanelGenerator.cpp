/*
 * Draws a UI element's panel in deferred steps: a routine waits for the end of the frame,
 * measure() caches the image, rectangle and whole-pixel size, and renderImage() builds the texture
 * from those cached values. Measuring must therefore come before each drawing. The image is kept
 * clear until a sprite has been set.
 */
#include "pixelui/PixelPanelGenerator.h"

#include <cmath>
#include <string>

#include "pixelui/ColorUtil.h"
#include "pixelui/PixelPanelUtil.h"
#include "pixelui/SpriteUtil.h"
#include "platform/core/Log.h"
#include "platform/core/Services.h"
#include "platform/render/Display.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace zr {

void PixelPanelGenerator::onCreate() { hideUntilDrawn(); }

void PixelPanelGenerator::onStart() {
  hideUntilDrawn();
  startRoutine(renderOnStartRoutine());
}

void PixelPanelGenerator::hideUntilDrawn() {
  // An image without a sprite draws a plain rectangle of its tint: keep it clear until the
  // panel's texture exists (rendering sets the tint to white).
  Image* own = gameObject().getComponent<Image>();
  if (own && !own->sprite()) own->setColor(ColorUtil::transparent);
}

void PixelPanelGenerator::updateColorsAsync(const PixelPanelOptions& options, float borderRatio) {
  // Recorded at once, so colours() already reports the new colours while the drawing is still
  // waiting.
  requested = options;
  startRoutine(updateColors(options, borderRatio));
}

Routine PixelPanelGenerator::renderOnStartRoutine() {
  co_await endOfFrame();
  measure();
  const PixelPanelOptions options{primaryColor, secondaryColor, borderColor};
  // Runs one frame end earlier than a recolouring begun in the same frame, so the recolouring is
  // drawn last and stays.
  if (renderOnStart) renderImage(options, borderRatio);
}

// Takes options by value because the routine resumes after the caller's reference may have ended.
Routine PixelPanelGenerator::updateColors(PixelPanelOptions options, float borderRatio) {
  co_await endOfFrame();
  measure();
  co_await endOfFrame();
  renderImage(options, borderRatio);
}

void PixelPanelGenerator::measure() {
  image = gameObject().getComponent<Image>();
  rectTransform = gameObject().getComponent<RectTransform>();
  // The old size stays, but renderImage() refuses to draw while rectTransform is null.
  if (!rectTransform) return;
  // Whole pixels, truncated toward zero.
  objectWidth = static_cast<int>(rectTransform->width());
  objectHeight = static_cast<int>(rectTransform->height());
}

// The frame scales with the display's height, not the panel's: 1080 pixels at ratio 0.01 give
// 10.8, rounded to 11.
void PixelPanelGenerator::renderImage(const PixelPanelOptions& options, float borderRatio) {
  const std::string& name = gameObject().name();
  if (!image || !rectTransform) {
    services().log.warning("PixelPanelGenerator on " + name +
                           " needs an image and a layout rectangle; panel not drawn");
    return;
  }
  // std::nearbyint rounds halves to the even neighbour in the default rounding mode.
  const int thickness = static_cast<int>(std::nearbyint(static_cast<float>(services().display.height()) * borderRatio));
  // generatePixelPanelTexture() throws on negative values, so they end here in a warning; zero
  // passes.
  if (objectWidth < 0 || objectHeight < 0 || thickness < 0) {
    services().log.warning("PixelPanelGenerator on " + name + " got size " + std::to_string(objectWidth) + " x " +
                           std::to_string(objectHeight) + " and thickness " + std::to_string(thickness) +
                           "; panel not drawn");
    return;
  }
  image->setSprite(SpriteUtil::texture2DToSprite(
      PixelPanelUtil::generatePixelPanelTexture(options, objectWidth, objectHeight, thickness)));
  image->setColor(ColorUtil::white);
}

}  // namespace zr
