#pragma once

#include "data/ItemType.h"

namespace zr {

/// Something the player can own and select: a character or a jetpack.
class GameItem {
 public:
  virtual ~GameItem() = default;
  /// Which kind of item this is.
  virtual ItemType getItemType() const = 0;
};

}  // namespace zr
