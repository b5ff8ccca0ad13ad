#pragma once

#include <optional>

#include "ui/MenuAction.h"

namespace zr {

class Input;

/// The desktop keys of the idle main screen as the menu action their button sends: the left and
/// right arrows browse the chapters, Enter starts. None when no such key went down this frame.
std::optional<MenuAction> menuActionForKeys(const Input& input);

}  // namespace zr
