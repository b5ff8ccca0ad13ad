#pragma once

namespace zr {

/// The main screen's state: one life of the screen runs LOADING, then USERNAME_DIALOG or IDLE,
/// then PLAYING and DEAD.
enum class GameState { LOADING = 0, USERNAME_DIALOG = 1, IDLE = 2, PLAYING = 3, DEAD = 4 };

}  // namespace zr
