#pragma once

namespace zr {

class ScreenManager;

/// Screen switches shared by every screen.
class ScreenUtil {
 public:
  ScreenUtil() = delete;

  /// Switches to the boot loader, which loads the main screen afresh; saves nothing.
  static void startMain(ScreenManager& screens);
};

}  // namespace zr
