#pragma once

#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/input/EventSource.h"
#include "platform/input/Input.h"

namespace zr {

/// A script of timed input for headless runs. One event per line, "FRAME VERB ARGS":
/// keydown KEY, keyup KEY, touchdown X Y, touchmove X Y, touchup X Y, tap X Y (down on that
/// frame, up on the next), text "STRING". X and Y are screen pixels from the top-left.
/// '#' starts a comment; blank lines are ignored.
class InputScript {
 public:
  struct Error {
    int line = 0;
    std::string message;
  };

  /// The last frame a script may name: over 190 days at 60 frames a second.
  static constexpr long long maxFrame = 1'000'000'000;
  /// Touch coordinates lie within ±maxCoordinate pixels (off-screen touches stay possible).
  static constexpr float maxCoordinate = 100'000.0f;

  /// Parses a script. screenHeight turns the script's top-left Y into the engine's bottom-left Y.
  /// A frame outside 1 .. maxFrame or a coordinate that is not a number within ±maxCoordinate is
  /// an error of its line.
  static std::variant<InputScript, Error> parse(std::string_view text, int screenHeight);

  /// Events of a frame (1-based), in script order.
  void eventsFor(long long frame, std::vector<InputEvent>& out) const;
  bool empty() const { return byFrame.empty(); }
  long long lastFrame() const { return byFrame.empty() ? 0 : byFrame.rbegin()->first; }

 private:
  std::map<long long, std::vector<InputEvent>> byFrame;
};

/// Feeds an input script to the engine, frame by frame.
class ScriptedEventSource final : public EventSource {
 public:
  explicit ScriptedEventSource(InputScript script) : script(std::move(script)) {}
  void collect(long long frame, std::vector<InputEvent>& out) override { script.eventsFor(frame, out); }

 private:
  InputScript script;
};

}  // namespace zr
