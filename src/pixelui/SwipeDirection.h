/*
 * Names the four directions a swipe is reported in.
 */
#pragma once

namespace zr {

enum class SwipeDirection { Up = 0, Down = 1, Left = 2, Right = 3 };

}  // namespace zr
