#pragma once

namespace zr {

/// The look the backdrop gives its next lifted tile.
enum class BackgroundSpawnState { TRANSITION = 0, AFTER_TRANSITION = 1, MAIN = 2 };

}  // namespace zr
