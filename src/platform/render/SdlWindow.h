#pragma once

#include <memory>
#include <string>

#include "platform/render/Display.h"

struct SDL_Window;

namespace zr {

class Log;

/// The game window: resizable, portrait, 540 x 960 by default. Owns the SDL video subsystem
/// for its lifetime.
class SdlWindow {
 public:
  /// Opens the window; nullptr (and a logged warning) when there is no display.
  static std::unique_ptr<SdlWindow> open(Log& log, int width = 540, int height = 960);
  /// The video driver SDL picks ("x11", "wayland", ...); empty when none starts.
  static std::string videoDriver();
  /// False for the drivers that only draw into memory ("offscreen", "dummy"): SDL falls back to
  /// them when the display it was pointed at does not answer, and their window is never seen.
  static bool showsWindows(const std::string& driver);
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;
  ~SdlWindow();

  SDL_Window* handle() const { return window; }
  /// Keeps the window in the orientation the game asks for: tells a phone's window manager, and
  /// turns a desktop window resized the other way back (its height kept, 9:16).
  void keepOrientation(ScreenOrientation orientation);

 private:
  explicit SdlWindow(SDL_Window* window) : window(window) {}
  SDL_Window* window = nullptr;
};

}  // namespace zr
