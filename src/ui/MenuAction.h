#pragma once

#include <functional>

namespace zr {

/// What a panel of the main screen asks the game to do.
enum class MenuAction {
  SCROLL_CHAPTER_LEFT = 0,
  SCROLL_CHAPTER_RIGHT = 1,
  START_SETTINGS = 2,
  START_SCOREBOARD = 3,
  START_CHARACTER_CUSTOMISER = 4,
  START_GAME = 5,
  RESTART_GAME = 6
};

using MenuActionCallback = std::function<void(MenuAction)>;

}  // namespace zr
