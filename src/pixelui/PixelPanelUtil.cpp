#include "pixelui/PixelPanelUtil.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "pixelui/ColorUtil.h"

namespace zr {

namespace {

// Writes one rectangle from an array of its own size holding a single colour.
void fillBlock(Texture& texture, int x, int y, int width, int height, Color32 colour) {
  if (width <= 0 || height <= 0) return;
  const std::vector<Color32> block(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), colour);
  texture.setPixels(x, y, width, height, block.data());
}

}  // namespace

std::shared_ptr<Texture> PixelPanelUtil::generatePixelPanelTexture(const PixelPanelOptions& options, int objectWidth,
                                                                   int objectHeight, int borderThiknes) {
  if (objectWidth < 0 || objectHeight < 0 || borderThiknes < 0)
    throw std::invalid_argument("pixel panel needs a non-negative size and thickness, got " +
                                std::to_string(objectWidth) + " x " + std::to_string(objectHeight) + ", thickness " +
                                std::to_string(borderThiknes));
  const int w = objectWidth;
  const int h = objectHeight;
  // Below 4b in either direction the regions would get negative extents and overlap; draw the
  // thickest frame that still fits instead.
  const int b = std::min({borderThiknes, w / 4, h / 4});

  auto texture = std::make_shared<Texture>(w, h);
  texture->setFilterMode(FilterMode::Point);

  // One b × b array serves the transparent corner cuts, then the frame steps, then the shade steps.
  std::vector<Color32> square(static_cast<std::size_t>(b) * static_cast<std::size_t>(b),
                              Color32::from(ColorUtil::transparent));
  const auto putSquare = [&](int x, int y) {
    if (b > 0) texture->setPixels(x, y, b, b, square.data());
  };
  putSquare(0, 0);
  putSquare(b, 0);
  putSquare(0, b);
  putSquare(0, h - b);
  putSquare(0, h - 2 * b);
  putSquare(b, h - b);
  putSquare(w - 2 * b, 0);
  putSquare(w - b, 0);
  putSquare(w - b, b);
  putSquare(w - 2 * b, h - b);
  putSquare(w - b, h - b);
  putSquare(w - b, h - 2 * b);

  const Color32 border = Color32::from(options.borderColor);
  std::fill(square.begin(), square.end(), border);
  putSquare(b, b);
  putSquare(b, h - 2 * b);
  putSquare(w - 2 * b, b);
  putSquare(w - 2 * b, h - 2 * b);

  fillBlock(*texture, 0, 2 * b, b, h - 4 * b, border);
  fillBlock(*texture, w - b, 2 * b, b, h - 4 * b, border);
  fillBlock(*texture, 2 * b, h - b, w - 4 * b, b, border);
  fillBlock(*texture, 2 * b, 0, w - 4 * b, b, border);

  const Color32 primary = Color32::from(options.primaryColor);
  fillBlock(*texture, 2 * b, h - 2 * b, w - 4 * b, b, primary);
  fillBlock(*texture, b, 2 * b, w - 2 * b, h - 4 * b, primary);

  const Color32 secondary = Color32::from(options.secondaryColor);
  std::fill(square.begin(), square.end(), secondary);
  putSquare(b, 2 * b);
  putSquare(w - 2 * b, 2 * b);
  fillBlock(*texture, 2 * b, b, w - 4 * b, b, secondary);

  texture->apply();
  return texture;
}

}  // namespace zr
