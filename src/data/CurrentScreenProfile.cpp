#include "data/CurrentScreenProfile.h"

#include "data/DataController.h"
#include "platform/engine/ScreenManager.h"
#include "platform/scene/Scene.h"

namespace zr {

void CurrentScreenProfile::apply(const Change& change) const {
  const Scene* scene = screens.current();
  DataController* store = scene ? scene->findComponent<DataController>() : nullptr;
  if (store && store->playerData) {
    change(*store->playerData);
    store->savePlayerData();
    return;
  }
  // A store of its own reads the stored profile the way every screen does, and writes it back.
  DataController stored(log, preferences, dataContainer);
  stored.init();
  change(*stored.playerData);
  stored.savePlayerData();
}

}  // namespace zr
