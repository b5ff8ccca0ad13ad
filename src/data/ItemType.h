#pragma once

namespace zr {

/// Kind of a purchasable item; the integer values are the stored form.
enum class ItemType : int { PLAYER = 0, JETPACK = 1, NONE = 2 };

}  // namespace zr
