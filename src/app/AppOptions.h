#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace zr {

/// A frame to capture as a PNG.
struct ScreenshotRequest {
  long long frame = 0;
  std::string path;
};

/// The defaults that the usage text shows beside the options.
struct UsageDefaults {
  std::string profileDir;
  std::string contentDir;
  std::string apiUrl;
  long long headlessFrames = 0;
};

/// The command line of the game.
struct AppOptions {
  bool headless = false;
  bool demo = false;
  bool devMode = false;
  bool offline = false;
  bool help = false;
  std::optional<long long> frames;
  double frameTime = 1.0 / 60.0;
  std::optional<unsigned long long> seed;
  std::string inputScript;
  std::vector<ScreenshotRequest> screenshots;
  std::string profileDir;
  std::string logFile;
  std::string contentDir;
  std::string settingsFile;
  std::string apiUrl;
  std::string statsFile;                    // --stats FILE: per-frame times and allocations
  std::string recordFile;                   // --record FILE: the run's replay, written when it ends
  std::string replayFile;                   // --replay FILE: plays a recorded run
  bool renderFrames = false;                // --render-frames: draw every headless frame
  std::optional<std::string> checkContent;  // --check-content [DIR]; empty means the default content

  struct Error {
    std::string message;
  };

  /// Parses argv (without the program name).
  static std::variant<AppOptions, Error> parse(const std::vector<std::string>& args);
  /// The usage text printed by --help and after a bad option, with the defaults in force.
  static std::string usage(const UsageDefaults& defaults);
};

}  // namespace zr
