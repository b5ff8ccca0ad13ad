#pragma once

#include "platform/core/Math.h"
#include "platform/ui/PixelPanelOptions.h"

namespace zr {

/// The palette: named colours and the shared panel presets. Constant-initialised, so every
/// screen sees the same instances from the first use on.
class ColorUtil {
 public:
  ColorUtil() = delete;

  static constexpr Color transparent = Color::fromBytes(0, 0, 0, 0);
  static constexpr Color white = Color::fromBytes(255, 255, 255, 255);
  static constexpr Color newBest = Color::fromBytes(245, 128, 45, 255);
  static constexpr Color newHighscore = Color::fromBytes(242, 0, 0, 255);

  static constexpr PixelPanelOptions unlockedUse{Color::fromBytes(85, 161, 34), Color::fromBytes(76, 115, 49), white};
  static constexpr PixelPanelOptions unlockedUsing{Color::fromBytes(117, 201, 60), Color::fromBytes(76, 115, 49),
                                                   white};
  static constexpr PixelPanelOptions offButton{Color::fromBytes(195, 48, 48), Color::fromBytes(162, 45, 45), white};
  static constexpr PixelPanelOptions onButton{Color::fromBytes(103, 178, 53), Color::fromBytes(131, 154, 115), white};
  static constexpr PixelPanelOptions canBuyChapter{Color::fromBytes(255, 39, 49), Color::fromBytes(168, 51, 39), white};
  static constexpr PixelPanelOptions canNotBuyChapter{Color::fromBytes(196, 155, 157), Color::fromBytes(133, 119, 120),
                                                      white};
  static constexpr PixelPanelOptions settingPanelsBackground{
      Color::fromBytes(91, 166, 171), Color::fromBytes(56, 134, 140), Color::fromBytes(39, 160, 178)};

  /// The colour moved the fraction t of the way to another; alpha stays the first colour's.
  static constexpr Color mix(Color from, Color to, float t) {
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t, from.a};
  }
  /// A panel one step darker than options: its shade as the fill, the shade darkened as the shade,
  /// the same frame. Buttons drawn in options stand out on it.
  static constexpr PixelPanelOptions shadeOf(const PixelPanelOptions& options) {
    return {options.secondaryColor, mix(options.secondaryColor, Color{0.0f, 0.0f, 0.0f, 1.0f}, 0.3f),
            options.borderColor};
  }
};

}  // namespace zr
