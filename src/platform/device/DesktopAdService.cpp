/*
 * Tracks one interstitial at a time as plain state that others draw and close: initialize() must
 * come before show(), and close() ends it.
 */
#include "platform/device/DesktopAdService.h"

#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace zr {

void DesktopAdService::initialize(std::string_view gameId, bool testMode) {
  initialized = true;
  log.info("Ads initialised for game " + std::string(gameId) + (testMode ? " (test mode)" : ""));
}

bool DesktopAdService::isReady(std::string_view) const { return initialized; }

void DesktopAdService::show(std::string_view placementName) {
  if (!initialized) {
    log.warning("Ad \"" + std::string(placementName) + "\" not shown: ads are not initialised");
    return;
  }
  // A second request is ignored, so the ad on screen keeps its placement and its close delay does
  // not start again.
  if (showing) return;
  showing = true;
  showTime = time.time;
  placement = placementName;
  log.info("Showing ad \"" + placement + "\"");
}

void DesktopAdService::close() {
  if (!showing) return;
  showing = false;
  log.info("Ad \"" + placement + "\" closed");
}

}  // namespace zr
