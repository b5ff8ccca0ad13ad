#pragma once

namespace zr {

class Log;
class Reachability;
class ScreenManager;

/// Static helpers shared by the game's components.
class GameUtil {
 public:
  /// True when the device has any network connection (mobile data or local network); logs
  /// "No connection" otherwise. Says nothing about whether a server can be reached.
  static bool checkConnection(const Reachability& reachability, Log& log);
  /// Switches to the boot loader, which loads the main screen afresh; saves nothing.
  static void startMain(ScreenManager& screens);
};

}  // namespace zr
