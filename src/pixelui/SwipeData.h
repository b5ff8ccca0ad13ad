#pragma once

#include "pixelui/SwipeDirection.h"
#include "platform/core/Math.h"

namespace zr {

/// One reported swipe. StartPosition is the touch position that completed the swipe,
/// EndPosition the reference point the movement was measured from.
struct SwipeData {
  Vec2 StartPosition{};
  Vec2 EndPosition{};
  SwipeDirection Direction = SwipeDirection::Up;
  constexpr bool operator==(const SwipeData&) const = default;
};

}  // namespace zr
