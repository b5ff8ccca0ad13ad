#pragma once

#include "platform/core/Math.h"

namespace zr {

/// The three colours of a pixel panel: the fill, the shade band along the inside of the bottom
/// edge, and the frame.
struct PixelPanelOptions {
  Color primaryColor{0.0f, 0.0f, 0.0f, 0.0f};
  Color secondaryColor{0.0f, 0.0f, 0.0f, 0.0f};
  Color borderColor{0.0f, 0.0f, 0.0f, 0.0f};

  constexpr PixelPanelOptions(Color primary, Color secondary, Color border)
      : primaryColor(primary), secondaryColor(secondary), borderColor(border) {}
  constexpr bool operator==(const PixelPanelOptions&) const = default;
};

}  // namespace zr
