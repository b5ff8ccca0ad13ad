#pragma once

#include <vector>

#include "platform/engine/ScreenManager.h"

namespace zr {

class GameSettings;
struct Services;

/// The game's screens by index; each entry builds one screen's layout. Loads the content
/// catalog from the asset cache's root once; the screens share it for the life of the table.
std::vector<ScreenManager::ScreenBuilder> buildScreenTable(Services& services, const GameSettings& settings);

}  // namespace zr
