/*
 * Opens and closes the game window on SDL and holds its shape to an orientation. SDL counts the
 * starts of its video subsystem, so each successful start here is paired with one quit: after a
 * failed open, after the driver query, or in the destructor.
 */
#include "platform/render/SdlWindow.h"

#include <SDL.h>

#include <algorithm>
#include <string>

#include "platform/core/Log.h"

namespace zr {

std::unique_ptr<SdlWindow> SdlWindow::open(Log& log, int width, int height) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    log.warning(std::string("No display: ") + SDL_GetError());
    return nullptr;
  }
  SDL_Window* window = SDL_CreateWindow("Zephyrun", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window) {
    log.warning(std::string("Could not open the window: ") + SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  return std::unique_ptr<SdlWindow>(new SdlWindow(window));
}

std::string SdlWindow::videoDriver() {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return {};
  const char* driver = SDL_GetCurrentVideoDriver();
  // The name belongs to SDL, so it is copied before the subsystem is released.
  std::string name = driver != nullptr ? driver : "";
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return name;
}

bool SdlWindow::showsWindows(const std::string& driver) { return driver != "offscreen" && driver != "dummy"; }

void SdlWindow::keepOrientation(ScreenOrientation orientation) {
  const bool portrait = orientation == ScreenOrientation::Portrait;
  SDL_SetHint(SDL_HINT_ORIENTATIONS, portrait ? "Portrait" : "LandscapeLeft LandscapeRight");
  int w = 0, h = 0;
  SDL_GetWindowSize(window, &w, &h);
  if (w <= 0 || h <= 0 || (w <= h) == portrait) return;
  // The longer side is kept and the shorter one recomputed: 1000 x 500 becomes 562 x 1000 for
  // portrait. A square counts as portrait, so only landscape reshapes it.
  const int longSide = std::max(w, h), shortSide = longSide * 9 / 16;
  if (portrait)
    SDL_SetWindowSize(window, shortSide, longSide);
  else
    SDL_SetWindowSize(window, longSide, shortSide);
}

SdlWindow::~SdlWindow() {
  SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace zr
