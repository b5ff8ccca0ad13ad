#pragma once

#include <memory>

#include "platform/render/Texture.h"
#include "platform/ui/PixelPanelOptions.h"

namespace zr {

/// Draws the procedural pixel-art panels used for framed panels and buttons.
class PixelPanelUtil {
 public:
  PixelPanelUtil() = delete;

  /// A new objectWidth × objectHeight point-filtered texture (pixel (0, 0) at the bottom-left)
  /// with a frame borderThiknes pixels thick, corners cut in two steps, the primary fill and the
  /// secondary shade band inside the bottom edge; filled block by block and applied once.
  /// Throws std::invalid_argument for a negative size or thickness.
  static std::shared_ptr<Texture> generatePixelPanelTexture(const PixelPanelOptions& options, int objectWidth,
                                                            int objectHeight, int borderThiknes);
};

}  // namespace zr
