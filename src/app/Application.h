#pragma once

#include "app/AppOptions.h"

namespace zr {

/// The game process: builds the services for a window or a headless run, loads the boot
/// screen and runs frames until the window closes or the frame budget is spent.
class Application {
 public:
  explicit Application(AppOptions options) : options(std::move(options)) {}
  /// Runs the game; returns the process exit status.
  int run();

 private:
  /// --check-content: prints every problem of a catalog; non-zero when there is one.
  int checkContent() const;

  AppOptions options;
};

}  // namespace zr
