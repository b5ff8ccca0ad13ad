#pragma once

namespace zr {

class Log;
class Reachability;

/// Static helpers shared by the game's components.
class GameUtil {
 public:
  /// True when the device has any network connection (mobile data or local network); logs
  /// "No connection" otherwise. Says nothing about whether a server can be reached.
  static bool checkConnection(const Reachability& reachability, Log& log);
};

}  // namespace zr
