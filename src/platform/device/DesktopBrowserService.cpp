/*
 * Copies the view into an owned string first, because SDL needs a null-terminated address, then
 * lets SDL open it if it passes the scheme check and logs the outcome.
 */
#include "platform/device/DesktopBrowserService.h"

#include <SDL.h>

#include <string>

#include "platform/core/Log.h"

namespace zr {

void DesktopBrowserService::openUrl(std::string_view url) {
  const std::string address(url);
  if (!isWebAddress(address)) {
    log.warning("Not opening \"" + address + "\": only http and https addresses are opened");
    return;
  }
  if (SDL_OpenURL(address.c_str()) != 0) {
    log.warning("Could not open " + address + ": " + std::string(SDL_GetError()));
    return;
  }
  log.info("Opened " + address + " in the browser");
}

}  // namespace zr
