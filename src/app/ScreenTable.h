#pragma once

#include <vector>

#include "platform/engine/ScreenManager.h"

namespace zr {

/// The game's screens by index; each entry builds one screen's layout.
std::vector<ScreenManager::ScreenBuilder> buildScreenTable();

}  // namespace zr
