#pragma once

namespace zr {

/// How an item's info control shows on the character customiser.
enum class InfoType : int {
  NONE = 0,        ///< hidden
  INFO = 1,        ///< shown
  NEW_UNLOCK = 2,  ///< shown for a newly unlocked item; looks the same as INFO
};

}  // namespace zr
