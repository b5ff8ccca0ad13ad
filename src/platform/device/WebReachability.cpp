/*
 * Reads the browser's online flag through a small JavaScript function and maps it to a
 * reachability value.
 */
#include "platform/device/WebReachability.h"

#include <emscripten.h>

EM_JS(int, zrBrowserOnline, (), { return navigator.onLine ? 1 : 0; });

namespace zr {

NetworkReachability WebReachability::reachability() const {
  return zrBrowserOnline() != 0 ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
}

}  // namespace zr
