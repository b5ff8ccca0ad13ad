/*
 * Answers from the reachability state alone, without sending anything, and starts the main flow by
 * asking the screen manager for one fixed scene; neither helper keeps state.
 */
#include "net/GameUtil.h"

#include "data/ConstUtil.h"
#include "platform/core/Log.h"
#include "platform/device/Reachability.h"
#include "platform/engine/ScreenManager.h"

namespace zr {

bool GameUtil::checkConnection(const Reachability& reachability, Log& log) {
  if (reachability.reachability() == NetworkReachability::NotReachable) {
    log.info("No connection");
    return false;
  }
  return true;
}

void GameUtil::startMain(ScreenManager& screens) { screens.loadScreen(ConstUtil::LOAD_MAIN_SCENE); }

}  // namespace zr
