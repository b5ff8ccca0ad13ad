#include "platform/device/WebShareService.h"

#include <emscripten.h>

#include <string>

#include "platform/core/Log.h"

// 1: handed to the share sheet, 2: copied to the clipboard, 0: neither is available. The
// browser answers later; a refusal (the player closing the sheet) is not an error of the game.
// clang-format off: the body is JavaScript.
EM_JS(int, zrShareText, (const char* text), {
  const value = UTF8ToString(text);
  if (navigator.share) {
    navigator.share({text: value}).catch(function() {});
    return 1;
  }
  if (navigator.clipboard && navigator.clipboard.writeText) {
    navigator.clipboard.writeText(value).catch(function(e) { console.warn("Clipboard refused the text: " + e); });
    return 2;
  }
  return 0;
});
// clang-format on

namespace zr {

void WebShareService::shareText(std::string_view text) {
  const std::string copy(text);
  switch (zrShareText(copy.c_str())) {
    case 1:
      log.info("Shared: " + copy);
      break;
    case 2:
      log.info("Shared to clipboard: " + copy);
      noteCopied();
      break;
    default:
      log.warning("This browser can neither share nor copy text");
      break;
  }
}

}  // namespace zr
