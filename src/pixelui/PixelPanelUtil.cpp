#include "pixelui/PixelPanelUtil.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

#include "pixelui/ColorUtil.h"

namespace zr {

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
  // Each block is filled in place with its colour: no array per block to fill and copy again.
  const auto block = [&texture](int x, int y, int width, int height, Color32 colour) {
    if (width > 0 && height > 0) texture->fill(x, y, width, height, colour);
  };

  const Color32 transparent = Color32::from(ColorUtil::transparent);
  for (const auto& [x, y] : {std::pair{0, 0},
                             {b, 0},
                             {0, b},
                             {0, h - b},
                             {0, h - 2 * b},
                             {b, h - b},
                             {w - 2 * b, 0},
                             {w - b, 0},
                             {w - b, b},
                             {w - 2 * b, h - b},
                             {w - b, h - b},
                             {w - b, h - 2 * b}})
    block(x, y, b, b, transparent);

  const Color32 border = Color32::from(options.borderColor);
  for (const auto& [x, y] : {std::pair{b, b}, {b, h - 2 * b}, {w - 2 * b, b}, {w - 2 * b, h - 2 * b}})
    block(x, y, b, b, border);
  block(0, 2 * b, b, h - 4 * b, border);
  block(w - b, 2 * b, b, h - 4 * b, border);
  block(2 * b, h - b, w - 4 * b, b, border);
  block(2 * b, 0, w - 4 * b, b, border);

  const Color32 primary = Color32::from(options.primaryColor);
  block(2 * b, h - 2 * b, w - 4 * b, b, primary);
  block(b, 2 * b, w - 2 * b, h - 4 * b, primary);

  // The shade steps climb at most to the top of the main band: on a panel lower than 5b a full
  // b × b step would paint over the frame steps of the top corners.
  const Color32 secondary = Color32::from(options.secondaryColor);
  const int stepRows = std::min(b, h - 4 * b);
  block(b, 2 * b, b, stepRows, secondary);
  block(w - 2 * b, 2 * b, b, stepRows, secondary);
  block(2 * b, b, w - 4 * b, b, secondary);

  texture->apply();
  return texture;
}

}  // namespace zr
