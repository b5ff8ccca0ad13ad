#pragma once

#include "platform/core/Math.h"

namespace zr {

/// How a canvas's layout maps onto the display. Game screens are laid out for a 540 × 960
/// portrait screen: their UI lives in the widest portrait area of the display that is no wider
/// than that reference (the whole screen in portrait, a centred column in landscape, where the
/// play field is letterboxed the same way) and is scaled to fit it: by the largest whole factor
/// where one fits, so pixel art and text stay crisp, and by the exact fraction on smaller screens.
struct UiScale {
  /// The screen the game's layouts are written for.
  static constexpr Vec2 portraitReference{540.0f, 960.0f};

  /// The area the UI lives in, in screen pixels (origin bottom-left).
  Rect view{0.0f, 0.0f, portraitReference.x, portraitReference.y};
  /// Screen pixels per layout unit.
  float factor = 1.0f;

  /// The whole screen at one pixel per layout unit.
  static UiScale unscaled(Vec2 screen);
  /// A layout written for the reference size, on this screen.
  static UiScale forScreen(Vec2 screen, Vec2 reference = portraitReference);
  /// A text's pixel scale on screen: whole pixels, at least 1.
  int glyphScale(int layoutScale) const;
};

}  // namespace zr
