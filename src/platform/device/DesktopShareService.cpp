/*
 * Copies the text to the clipboard through SDL and posts the player's note only after that
 * succeeds; a failure leaves just a log warning.
 */
#include "platform/device/DesktopShareService.h"

#include <SDL.h>

#include "platform/core/Log.h"

namespace zr {

void DesktopShareService::shareText(std::string_view text) {
  const std::string copy(text);
  if (SDL_SetClipboardText(copy.c_str()) != 0) {
    log.warning("Could not copy the shared text to the clipboard: " + std::string(SDL_GetError()));
    return;
  }
  log.info("Shared to clipboard: " + copy);
  noteCopied();
}

}  // namespace zr
