#pragma once

#include <string>
#include <string_view>

namespace zr {

class Log;
class PreferenceStore;

/// How the player likes to play: the switches of the settings screen's comfort panel. Stored
/// beside the profile under a key of their own, so the profile's layout stays as it is. Every
/// screen reads them when it is built.
struct PlayPreferences {
  static constexpr std::string_view storageKey = "playPreferences";

  /// Thrust while held (false), or switched on and off by successive taps (true).
  bool toggleThrust = false;
  /// No shake, flash, particles or sliding panels: events keep their sound and a still cue.
  bool reducedMotion = false;
  /// Every UI text one pixel step larger on screen.
  bool largerText = false;

  /// The stored switches; the defaults when none are stored. A stored text that cannot be read
  /// is logged as a warning and gives the defaults.
  static PlayPreferences load(const PreferenceStore& preferences, Log& log);
  void save(PreferenceStore& preferences) const;

  std::string toJson() const;
  bool operator==(const PlayPreferences&) const = default;
};

}  // namespace zr
