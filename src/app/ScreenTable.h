#pragma once

#include <vector>

#include "platform/engine/ScreenManager.h"

namespace zr {

class GameSettings;
class ServiceHost;
struct Services;

/// The game's screens by index; each entry builds one screen's layout. Loads the content
/// catalog from the asset cache's root once; the screens share it for the life of the table.
std::vector<ScreenManager::ScreenBuilder> buildScreenTable(Services& services, const GameSettings& settings);

/// Starts the game on a service host, as the application and the in-process tests both do: the
/// physics step the play field was tuned at, the screen table, and the boot loader loaded.
void startGame(ServiceHost& host, std::vector<ScreenManager::ScreenBuilder> table);

}  // namespace zr
