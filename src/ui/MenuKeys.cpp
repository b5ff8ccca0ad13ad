/*
 * Checks the keys in a fixed order and returns at the first hit, so Left wins over Right, and
 * Right over Return, when several go down in one frame.
 */
#include "ui/MenuKeys.h"

#include "platform/input/Input.h"

namespace zr {

std::optional<MenuAction> menuActionForKeys(const Input& input) {
  if (input.wasKeyPressed(Key::Left)) return MenuAction::SCROLL_CHAPTER_LEFT;
  if (input.wasKeyPressed(Key::Right)) return MenuAction::SCROLL_CHAPTER_RIGHT;
  if (input.wasKeyPressed(Key::Return)) return MenuAction::START_GAME;
  return std::nullopt;
}

}  // namespace zr
