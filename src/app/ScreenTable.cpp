#include "app/ScreenTable.h"

#include <memory>

#include "data/CatalogError.h"
#include "data/CatalogLoader.h"
#include "data/ConstUtil.h"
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

// A catalog that cannot be read leaves the game without content, but it still starts.
std::shared_ptr<const Catalog> loadCatalog(Services& services) {
  auto catalog = std::make_shared<Catalog>();
  try {
    *catalog =
        CatalogLoader::load(services.assets.root(), CatalogAssets::fromCache(services.assets, ModelFactory::build));
  } catch (const CatalogError& error) {
    services.log.warning(error.what());
  }
  for (const auto& problem : catalog->problems) services.log.warning(problem.toString());
  return catalog;
}

}  // namespace

std::vector<ScreenManager::ScreenBuilder> buildScreenTable(Services& services, const GameSettings& settings) {
  const std::shared_ptr<const Catalog> catalog = loadCatalog(services);
  // Web requests of a screen may complete after it is gone; the settings they read stay with the table.
  const auto gameSettings = std::make_shared<const GameSettings>(settings);
  const GameService::Options options{settings.gameId, settings.isDebug, CalendarDate::localToday};
  std::vector<ScreenManager::ScreenBuilder> table(5);
  table[ConstUtil::LOAD_MAIN_SCENE] = [](Scene& scene) { buildLoaderScreen(scene); };
  table[ConstUtil::MAIN_SCENE] = [catalog, gameSettings, options](Scene& scene) {
    buildMainScreen(scene, {*catalog, *gameSettings, options});
  };
  table[ConstUtil::SETTINGS_SCENE] = [catalog, gameSettings](Scene& scene) {
    buildSettingsScreen(scene, catalog->dataContainer, *gameSettings, catalog->sound("click"));
  };
  table[ConstUtil::CHARACTER_CUSTOMISER_SCENE] = [catalog](Scene& scene) {
    buildCharacterCustomiserScreen(scene, *catalog);
  };
  table[ConstUtil::SCOREBOARD_SCENE] = [catalog, gameSettings](Scene& scene) {
    buildScoreboardScreen(scene, catalog->dataContainer, *gameSettings, catalog->sound("click"));
  };
  return table;
}

void startGame(ServiceHost& host, std::vector<ScreenManager::ScreenBuilder> table) {
  // The play field's feel (thrust, caps, spawn pacing) is tuned at its physics step.
  host.time.fixedDeltaTime = FieldFeel::fixedDeltaTime;
  host.screens.setTable(std::move(table));
  host.screens.loadScreen(ConstUtil::LOAD_MAIN_SCENE);
  host.screens.endFrame();
}

}  // namespace zr
