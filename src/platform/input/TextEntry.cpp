/*
 * Switches SDL's text input on and off, with no further steps.
 */
#include "platform/input/TextEntry.h"

#include <SDL.h>

namespace zr {

void startTextEntry() { SDL_StartTextInput(); }

void stopTextEntry() { SDL_StopTextInput(); }

}  // namespace zr
