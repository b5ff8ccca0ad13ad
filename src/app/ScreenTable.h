#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/ScreenManager.h"

namespace zr {

class BestRunStore;
class GameSettings;
class Replay;
class ReplayPlayback;
class ServiceHost;
struct Services;

/// What the main screen does with recorded runs; by default it records each run and keeps none.
struct RunRecords {
  std::shared_ptr<BestRunStore> bestRuns;
  std::shared_ptr<ReplayPlayback> playback;
  std::function<void(const Replay&)> onRunRecorded;
};

/// The game's screens by index; each entry builds one screen's layout. Loads the content
/// catalog from the asset cache's root once, with the content's version; the screens share it
/// for the life of the table.
std::vector<ScreenManager::ScreenBuilder> buildScreenTable(Services& services, const GameSettings& settings,
                                                           RunRecords records = {});

/// Starts the game on a service host, as the application and the in-process tests both do: the
/// physics step the play field was tuned at, the screen table, and the boot loader loaded.
void startGame(ServiceHost& host, std::vector<ScreenManager::ScreenBuilder> table);

}  // namespace zr
