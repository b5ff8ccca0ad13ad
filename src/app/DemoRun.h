#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/input/InputScript.h"

namespace zr {

class PreferenceStore;

/// The headless demo: a pilot registered for the demo, and one scripted run with a line of
/// narration for each thing the pilot does.
class DemoRun {
 public:
  static constexpr long long frames = 900;

  explicit DemoRun(int screenHeight);

  /// Stores the demo pilot's profile, so the game skips registration and waits in the menu.
  static void storeProfile(PreferenceStore& preferences);

  const InputScript& script() const { return input; }
  const std::map<long long, std::string>& narration() const { return lines; }

 private:
  InputScript input;
  std::map<long long, std::string> lines;
};

/// Passes another source's events on and logs the narration line of each frame that has one.
class NarratedEventSource final : public EventSource {
 public:
  NarratedEventSource(std::unique_ptr<EventSource> inner, Log& log, std::map<long long, std::string> lines)
      : inner(std::move(inner)), log(log), lines(std::move(lines)) {}
  void collect(long long frame, std::vector<InputEvent>& out) override;
  bool quitRequested() const override { return inner->quitRequested(); }

 private:
  std::unique_ptr<EventSource> inner;
  Log& log;
  std::map<long long, std::string> lines;
};

}  // namespace zr
