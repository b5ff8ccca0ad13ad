#include <SDL.h>
#include <emscripten.h>

#include "platform/input/TextEntry.h"

// The page's hidden input (see the web shell) takes the focus, so a phone opens its keyboard.
EM_JS(void, zrShowKeyboard, (), {
  if (Module.zrKeyboard) Module.zrKeyboard.show();
});
EM_JS(void, zrHideKeyboard, (), {
  if (Module.zrKeyboard) Module.zrKeyboard.hide();
});

// Text the hidden input received without a key press (a phone's keyboard), as a text event.
extern "C" EMSCRIPTEN_KEEPALIVE void zrWebTypeText(const char* text) {
  SDL_Event event{};
  event.text.type = SDL_TEXTINPUT;
  SDL_strlcpy(event.text.text, text, sizeof event.text.text);
  SDL_PushEvent(&event);
}

namespace zr {

void startTextEntry() {
  SDL_StartTextInput();
  zrShowKeyboard();
}

void stopTextEntry() {
  SDL_StopTextInput();
  zrHideKeyboard();
}

}  // namespace zr
