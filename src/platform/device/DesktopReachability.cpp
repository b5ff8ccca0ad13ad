/*
 * Answers with the forced value when there is one, otherwise asks the system for its interface
 * list on each call and stops at the first match.
 */
#include "platform/device/DesktopReachability.h"

#include <ifaddrs.h>
#include <net/if.h>

namespace zr {

NetworkReachability DesktopReachability::reachability() const {
  if (forced) return *forced;
  ifaddrs* list = nullptr;
  // A failed query leaves no list to free.
  if (::getifaddrs(&list) != 0) return NetworkReachability::NotReachable;
  bool up = false;
  for (const ifaddrs* entry = list; entry != nullptr && !up; entry = entry->ifa_next)
    up = (entry->ifa_flags & IFF_UP) != 0 && (entry->ifa_flags & IFF_LOOPBACK) == 0;
  ::freeifaddrs(list);
  return up ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
}

}  // namespace zr
