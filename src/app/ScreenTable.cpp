/*
 * Loads the content catalog once and wraps it, with a copy of the settings, in closures that each
 * build one screen on demand. The catalog is loaded before the closures are made because the main
 * screen's options carry the content version computed from it. Captured shared pointers keep the
 * catalog and settings alive as long as a closure that uses them exists. startGame then installs
 * such a table and loads the boot screen from it.
 */
#include "app/ScreenTable.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/CatalogError.h"
#include "data/CatalogLoader.h"
#include "data/ConstUtil.h"
#include "data/ContentVersion.h"
#include "data/GameSettings.h"
#include "field/FieldFeel.h"
#include "field/ModelFactory.h"
#include "game/MainScreenLayout.h"
#include "platform/assets/AssetCache.h"
#include "platform/core/Log.h"
#include "platform/core/Services.h"
#include "platform/engine/ServiceHost.h"
#include "ui/CharacterCustomiserScreen.h"
#include "ui/LoaderScreen.h"
#include "ui/ScoreboardScreen.h"
#include "ui/SettingsScreen.h"

namespace zr {

namespace {

// A catalog that cannot be read leaves the game without content, but it still starts. The files
// the catalog names are noted on the way, for the content's version.
std::shared_ptr<const Catalog> loadCatalog(Services& services, std::uint64_t& contentVersion) {
  auto catalog = std::make_shared<Catalog>();
  std::vector<std::string> named;
  CatalogAssets assets = CatalogAssets::fromCache(services.assets, ModelFactory::build);
  // Wraps the cache's own check: the original function is moved into the capture before the
  // wrapper replaces it. Each path is noted before it is checked, so missing files and repeated
  // names are in the list too. The wrapper refers to the local list and must not be called after
  // this function returns.
  assets.exists = [&named, exists = std::move(assets.exists)](const std::string& path) {
    named.push_back(path);
    return exists(path);
  };
  try {
    *catalog = CatalogLoader::load(services.assets.root(), assets);
  } catch (const CatalogError& error) {
    // A throw skips the assignment, so the catalog stays default-constructed. Exceptions of other
    // types pass through to the caller.
    services.log.warning(error.what());
  }
  for (const auto& problem : catalog->problems) services.log.warning(problem.toString());
  // Runs after a failed load too, with the paths noted up to the failure. The list is given away
  // here, so nothing may be noted afterwards.
  contentVersion = ContentVersion::of(services.assets.root(), std::move(named));
  return catalog;
}

}  // namespace

std::vector<ScreenManager::ScreenBuilder> buildScreenTable(Services& services, const GameSettings& settings,
                                                           RunRecords records) {
  std::uint64_t contentVersion = 0;
  const std::shared_ptr<const Catalog> catalog = loadCatalog(services, contentVersion);
  // Web requests of a screen may complete after it is gone; the settings they read stay with the table.
  const auto gameSettings = std::make_shared<const GameSettings>(settings);
  const GameService::Options options{settings.gameId,
                                     settings.isDebug,
                                     CalendarDate::localToday,
                                     contentVersion,
                                     std::move(records.bestRuns),
                                     std::move(records.playback),
                                     std::move(records.onRunRecorded)};
  // Indexing is unchecked, so each screen constant used below must be under 5; a further screen
  // needs a larger table.
  std::vector<ScreenManager::ScreenBuilder> table(5);
  table[ConstUtil::LOAD_MAIN_SCENE] = [](Scene& scene) { buildLoaderScreen(scene); };
  // The options are held by value, while the run store and playback inside them are shared
  // pointers, so each build of the main screen works with the same two objects.
  table[ConstUtil::MAIN_SCENE] = [catalog, gameSettings, options](Scene& scene) {
    buildMainScreen(scene, {*catalog, *gameSettings, options});
  };
  const ScreenSounds sounds{catalog->sound("click"), catalog->sound("menuMusic")};
  table[ConstUtil::SETTINGS_SCENE] = [catalog, gameSettings, sounds](Scene& scene) {
    buildSettingsScreen(scene, catalog->dataContainer, *gameSettings, sounds);
  };
  table[ConstUtil::CHARACTER_CUSTOMISER_SCENE] = [catalog](Scene& scene) {
    buildCharacterCustomiserScreen(scene, *catalog);
  };
  table[ConstUtil::SCOREBOARD_SCENE] = [catalog, gameSettings, sounds](Scene& scene) {
    buildScoreboardScreen(scene, catalog->dataContainer, *gameSettings, sounds);
  };
  return table;
}

void startGame(ServiceHost& host, std::vector<ScreenManager::ScreenBuilder> table) {
  // The play field's feel (thrust, caps, spawn pacing) is tuned at its physics step.
  host.time.fixedDeltaTime = FieldFeel::fixedDeltaTime;
  // The table goes in before loadScreen, which needs the boot screen's entry.
  host.screens.setTable(std::move(table));
  host.screens.loadScreen(ConstUtil::LOAD_MAIN_SCENE);
  host.screens.endFrame();
}

}  // namespace zr
