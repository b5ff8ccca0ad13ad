#include "platform/render/SdlWindow.h"

#include <SDL.h>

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
  std::string name = driver != nullptr ? driver : "";
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return name;
}

bool SdlWindow::showsWindows(const std::string& driver) { return driver != "offscreen" && driver != "dummy"; }

SdlWindow::~SdlWindow() {
  SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace zr
