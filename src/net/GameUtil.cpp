#include "net/GameUtil.h"

#include "platform/core/Log.h"
#include "platform/device/Reachability.h"

namespace zr {

bool GameUtil::checkConnection(const Reachability& reachability, Log& log) {
  if (reachability.reachability() == NetworkReachability::NotReachable) {
    log.info("No connection");
    return false;
  }
  return true;
}

}  // namespace zr
