/*
 * Turns the argument list into an AppOptions value, or into the message for the first argument it
 * cannot accept, and builds the help text. Parsing is one pass from left to right in which an
 * option that needs a value also consumes the next argument. Nothing is carried out or checked on
 * disk here. A repeated option replaces its earlier value, except that screenshots add up.
 */
#include "app/AppOptions.h"

#include "platform/core/NumberText.h"

namespace zr {

// The defaults come from the caller because the folders depend on the machine. A new option needs
// a line here as well as a branch in parse().
std::string AppOptions::usage(const UsageDefaults& defaults) {
  return "Usage: zephyrun [options]\n"
         "  --headless              run without a window (software renderer, no sound)\n"
         "  --demo                  play itself: the headless demo of the README (offline unless --api-url)\n"
         "  --frames N              run N frames, then exit 0 (headless default " +
         std::to_string(defaults.headlessFrames) +
         ")\n"
         "  --frame-time S          simulated frame duration in seconds (default 1/60)\n"
         "  --seed N                seed of the shared random generator\n"
         "  --input FILE            script of timed input (FRAME VERB ARGS per line)\n"
         "  --screenshot FRAME:PATH write that frame as a PNG (repeatable; none by default)\n"
         "  --profile-dir DIR       folder of the preference file (default " +
         defaults.profileDir +
         ")\n"
         "  --content DIR           folder of the game's content (default " +
         defaults.contentDir +
         ")\n"
         "  --settings FILE         settings file (JSON) overriding the build settings\n"
         "  --api-url URL           base address of the web API (default " +
         defaults.apiUrl +
         ")\n"
         "  --offline               behave as if the device had no network\n"
         "  --dev                   developer mode (debug keys)\n"
         "  --log FILE              also write the log to FILE\n"
         "  --stats FILE            write each frame's time and heap allocations to FILE\n"
         "  --record FILE           write each run's replay to FILE when it ends\n"
         "  --replay FILE           play a recorded run (input is ignored) and print how it ended\n"
         "  --render-frames         draw every headless frame (for benchmarks)\n"
         "  --check-content [DIR]   validate a content catalog and exit\n"
         "  --help                  show this text\n";
}

std::variant<AppOptions, AppOptions::Error> AppOptions::parse(const std::vector<std::string>& args) {
  AppOptions o;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Advances the shared index, so the loop does not read the value as an option. On failure
    // neither `out` nor the index changes. Empty values are refused because an empty string in
    // AppOptions means that the option was not given.
    auto value = [&](std::string& out) -> bool {
      if (i + 1 >= args.size() || args[i + 1].empty()) return false;
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--demo") {
      o.demo = true;
    } else if (a == "--dev") {
      o.devMode = true;
    } else if (a == "--offline") {
      o.offline = true;
    } else if (a == "--help" || a == "-h") {
      // Parsing goes on after this, so a bad argument later in the line still returns an Error.
      o.help = true;
    } else if (a == "--frames") {
      long long n = 0;
      if (!value(v) || !parseNumber(v, n) || n < 1) return Error{"--frames needs a whole number of at least 1"};
      o.frames = n;
    } else if (a == "--frame-time") {
      double s = 0.0;
      // The range is written as a negated test so that NaN fails too, as its comparisons are
      // false. Zero is refused and exactly 1 is accepted.
      if (!value(v) || !parseNumber(v, s) || !(s > 0.0 && s <= 1.0))
        return Error{"--frame-time needs seconds between 0 and 1"};
      o.frameTime = s;
    } else if (a == "--seed") {
      // Zero is a valid seed; the optional tells it apart from no seed at all.
      unsigned long long n = 0;
      if (!value(v) || !parseNumber(v, n)) return Error{"--seed needs a whole number"};
      o.seed = n;
    } else if (a == "--screenshot") {
      // Splits at the first colon, so "120:out/a:b.png" gives frame 120 and path "out/a:b.png". A
      // missing value counts as a missing colon, and "120:" fails because no path follows.
      const auto colon = value(v) ? v.find(':') : std::string::npos;
      long long frame = 0;
      if (colon == std::string::npos || !parseNumber(v.substr(0, colon), frame) || frame < 1 || colon + 1 >= v.size())
        return Error{"--screenshot needs FRAME:PATH"};
      o.screenshots.push_back({frame, v.substr(colon + 1)});
    } else if (a == "--input") {
      // Text options are written straight into the result, since they need no conversion.
      if (!value(o.inputScript)) return Error{"--input needs a file"};
    } else if (a == "--profile-dir") {
      if (!value(o.profileDir)) return Error{"--profile-dir needs a folder"};
    } else if (a == "--content") {
      if (!value(o.contentDir)) return Error{"--content needs a folder"};
    } else if (a == "--settings") {
      if (!value(o.settingsFile)) return Error{"--settings needs a file"};
    } else if (a == "--api-url") {
      if (!value(o.apiUrl)) return Error{"--api-url needs an address"};
    } else if (a == "--log") {
      if (!value(o.logFile)) return Error{"--log needs a file"};
    } else if (a == "--stats") {
      if (!value(o.statsFile)) return Error{"--stats needs a file"};
    } else if (a == "--record") {
      if (!value(o.recordFile)) return Error{"--record needs a file"};
    } else if (a == "--replay") {
      if (!value(o.replayFile)) return Error{"--replay needs a file"};
    } else if (a == "--render-frames") {
      o.renderFrames = true;
    } else if (a == "--check-content") {
      // The folder is optional, so a next argument that starts with "--" is left for the loop. In
      // "--check-content --dev" the field holds an empty string: the check is requested, with the
      // default folder.
      o.checkContent = (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0) ? args[++i] : std::string();
    } else {
      // Bare words end here too, as there are no positional arguments.
      return Error{"unknown option '" + a + "'"};
    }
  }
  return o;
}

}  // namespace zr
