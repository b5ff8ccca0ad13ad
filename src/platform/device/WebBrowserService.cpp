#include "platform/device/WebBrowserService.h"

#include <emscripten.h>

#include <string>

#include "platform/core/Log.h"

// noopener: the new tab gets no handle on the game's page.
EM_JS(void, zrOpenTab, (const char* url), { window.open(UTF8ToString(url), "_blank", "noopener"); });

namespace zr {

void WebBrowserService::openUrl(std::string_view url) {
  const std::string address(url);
  if (!isWebAddress(address)) {
    log.warning("Not opening \"" + address + "\": only http and https addresses are opened");
    return;
  }
  zrOpenTab(address.c_str());
  log.info("Opened " + address + " in a new tab");
}

}  // namespace zr
