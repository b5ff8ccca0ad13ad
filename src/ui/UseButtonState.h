#pragma once

namespace zr {

/// What the buy/use button of a customiser picker offers for the item shown.
enum class UseButtonState : int {
  LOCKED = 0,     ///< not owned: shows the price and buys
  PURCHASED = 1,  ///< owned, not in use: reads "USE" and selects
  USING = 2,      ///< owned and in use: reads "USING" and does nothing
};

}  // namespace zr
