#pragma once

#include <memory>

struct SDL_Window;

namespace zr {

class Log;

/// The game window: resizable, portrait, 540 x 960 by default. Owns the SDL video subsystem
/// for its lifetime.
class SdlWindow {
 public:
  /// Opens the window; nullptr (and a logged warning) when there is no display.
  static std::unique_ptr<SdlWindow> open(Log& log, int width = 540, int height = 960);
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;
  ~SdlWindow();

  SDL_Window* handle() const { return window; }

 private:
  explicit SdlWindow(SDL_Window* window) : window(window) {}
  SDL_Window* window = nullptr;
};

}  // namespace zr
