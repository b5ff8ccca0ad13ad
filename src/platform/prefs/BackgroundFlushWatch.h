#pragma once

#include <SDL.h>

namespace zr {

class PreferenceStore;

/// Flushes the preference store when SDL reports that the app goes to the background or is
/// being ended by the system, so that a store writing on its own thread has the last change on
/// storage before the process may be stopped without notice. The check runs as an SDL event
/// watch, which SDL calls as the event is raised (the system waits for it on mobile platforms).
class BackgroundFlushWatch {
 public:
  explicit BackgroundFlushWatch(PreferenceStore& preferences);
  BackgroundFlushWatch(const BackgroundFlushWatch&) = delete;
  BackgroundFlushWatch& operator=(const BackgroundFlushWatch&) = delete;
  ~BackgroundFlushWatch();

 private:
  static int onEvent(void* self, SDL_Event* event);

  PreferenceStore& preferences;
};

}  // namespace zr
