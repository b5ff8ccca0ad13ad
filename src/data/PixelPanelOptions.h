#pragma once

#include "platform/core/Math.h"

namespace zr {

/// The three colours of a pixel panel: the fill, the shade band along the inside of the bottom
/// edge and the frame.
struct PixelPanelOptions {
  Color primaryColor{};
  Color secondaryColor{};
  Color borderColor{};

  PixelPanelOptions() = default;
  PixelPanelOptions(Color primary, Color secondary, Color border)
      : primaryColor(primary), secondaryColor(secondary), borderColor(border) {}
};

}  // namespace zr
