#pragma once

#include <filesystem>
#include <vector>

#include "platform/audio/SilentAudioDevice.h"
#include "platform/device/FakeAdService.h"
#include "platform/device/FakeBrowserService.h"
#include "platform/device/FakeReachability.h"
#include "platform/device/FakeRemoteSettings.h"
#include "platform/device/FakeShareService.h"
#include "platform/engine/Engine.h"
#include "platform/engine/ServiceHost.h"
#include "platform/http/FakeHttpClient.h"
#include "platform/input/InputScript.h"
#include "platform/prefs/MemoryPreferenceStore.h"
#include "support/SequenceClock.h"

namespace zr {

/// Input for tests: an optional input script by frame number, plus events queued for the next
/// frame, after the events of a platform source when one is set.
class QueuedEventSource final : public EventSource {
 public:
  void push(InputEvent e) { queued.push_back(std::move(e)); }
  void play(InputScript value) { script = std::move(value); }
  /// Reads platform's events first in every frame (nullptr: none).
  void readFrom(EventSource* value) { platform = value; }
  void collect(long long frame, std::vector<InputEvent>& out) override {
    if (platform) platform->collect(frame, out);
    script.eventsFor(frame, out);
    out.insert(out.end(), queued.begin(), queued.end());
    queued.clear();
  }

 private:
  InputScript script;
  std::vector<InputEvent> queued;
  EventSource* platform = nullptr;
};

/// A complete service set of fakes with an engine on a simulated clock, for tests that run
/// real scenes frame by frame. Starts on an empty screen; the fakes are reachable by type.
class TestServices {
 public:
  explicit TestServices(double frameTime = 1.0 / 60.0, std::uint64_t seed = 1,
                        std::filesystem::path contentRoot = std::filesystem::temp_directory_path());

  ServiceHost host;
  Log& log;
  LogCapture logs;
  Time& time;
  ScreenManager& screens;
  Services& services;
  SequenceClock clock;
  QueuedEventSource events;
  Engine engine;

  SilentAudioDevice& audio;
  MemoryPreferenceStore& preferences;
  FakeHttpClient& http;
  FakeReachability& reachability;
  FakeRemoteSettings& remoteSettings;
  FakeAdService& ads;
  FakeShareService& share;
  FakeBrowserService& browser;

  /// The current screen.
  Scene& scene() { return *screens.current(); }
  void runFrame() { engine.runFrame(); }
  void runFrames(int count) {
    for (int i = 0; i < count; ++i) engine.runFrame();
  }
  /// Replaces the current screen with a new empty one at the end of the next frame.
  void loadEmptyScreen();
  /// Draws the current screen with the software renderer at the display's size.
  Texture captureFrame();
};

}  // namespace zr
