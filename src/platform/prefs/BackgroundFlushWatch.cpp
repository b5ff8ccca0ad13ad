/*
 * Registers a static SDL callback for the object's lifetime, with the object as its user data, and
 * turns background and termination events into a flush.
 */
#include "platform/prefs/BackgroundFlushWatch.h"

#include "platform/prefs/PreferenceStore.h"

namespace zr {

BackgroundFlushWatch::BackgroundFlushWatch(PreferenceStore& store) : preferences(store) {
  SDL_AddEventWatch(&BackgroundFlushWatch::onEvent, this);
}

// SDL removes a watch only when both callback and user data match those registered.
BackgroundFlushWatch::~BackgroundFlushWatch() { SDL_DelEventWatch(&BackgroundFlushWatch::onEvent, this); }

int BackgroundFlushWatch::onEvent(void* self, SDL_Event* event) {
  switch (event->type) {
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND:
    case SDL_APP_TERMINATING:
      static_cast<BackgroundFlushWatch*>(self)->preferences.flush();
      break;
    default:
      break;
  }
  return 1;  // the event stays in the queue
}

}  // namespace zr
