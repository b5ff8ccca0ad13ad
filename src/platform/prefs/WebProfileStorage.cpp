/*
 * Calls the page's profile object from C++, doing nothing when it is absent.
 */
#include "platform/prefs/WebProfileStorage.h"

#include <emscripten.h>

EM_JS(void, zrSyncProfileOut, (), {
  if (Module.zrProfile) Module.zrProfile.syncOut();
});

namespace zr {

void syncProfileOut() { zrSyncProfileOut(); }

}  // namespace zr
