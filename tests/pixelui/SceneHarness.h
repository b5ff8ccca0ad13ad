#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/AssetCache.h"
#include "platform/audio/AudioDevice.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/device/AdService.h"
#include "platform/device/Reachability.h"
#include "platform/device/RemoteSettings.h"
#include "platform/device/ShareService.h"
#include "platform/engine/Display.h"
#include "platform/engine/ScreenManager.h"
#include "platform/engine/Services.h"
#include "platform/http/HttpClient.h"
#include "platform/input/Input.h"
#include "platform/prefs/MemoryPreferenceStore.h"
#include "platform/scene/Scene.h"

namespace zr::test {

// Inert stand-ins for the services the toolkit's components never touch.
class SilentAudio final : public AudioDevice {
 public:
  AudioClipRef loadClip(const std::filesystem::path&) override { return nullptr; }
  Voice play(const AudioClip&, float, bool) override { return noVoice; }
  void stop(Voice) override {}
  bool isPlaying(Voice) const override { return false; }
  void setVolume(Voice, float) override {}
  bool isSilent() const override { return true; }
};

class OfflineHttp final : public HttpClient {
 public:
  void get(std::string, Completion) override {}
  void poll() override {}
  int pendingCount() const override { return 0; }
};

class OfflineReachability final : public Reachability {
 public:
  NetworkReachability reachability() const override { return NetworkReachability::NotReachable; }
};

class NoRemoteSettings final : public RemoteSettings {
 public:
  int getInt(std::string_view, int defaultValue) const override { return defaultValue; }
  bool hasKey(std::string_view) const override { return false; }
  int subscribe(Listener) override { return 0; }
  void unsubscribe(int) override {}
};

class NoAds final : public AdService {
 public:
  void initialize(std::string_view, bool) override {}
  bool isReady(std::string_view) const override { return false; }
  void show(std::string_view) override {}
};

class NoShare final : public ShareService {
 public:
  void shareText(std::string_view) override {}
};

class NoBrowser final : public BrowserService {
 public:
  void openUrl(std::string_view) override {}
};

/// One scene with a full services bundle, stepped frame by frame the way the engine does:
/// input snapshot, per-frame callbacks and routines, canvas layout, then the end-of-frame routines.
class SceneHarness {
 public:
  explicit SceneHarness(int screenWidth = 1080, int screenHeight = 1920);

  Scene& scene() { return world; }
  Display& display() { return screen; }
  LogCapture& logLines() { return capture; }

  /// Runs one frame with these input events.
  void frame(std::span<const InputEvent> events = {});
  void frames(int count);

 private:
  Log log;
  LogCapture capture{log};
  Random random;
  Time time;
  Input input;
  Display screen;
  SilentAudio audio;
  MemoryPreferenceStore preferences;
  OfflineHttp http;
  OfflineReachability reachability;
  NoRemoteSettings remoteSettings;
  NoAds ads;
  NoShare share;
  NoBrowser browser;
  ScreenManager screens;
  AssetCache assets{log, audio, std::filesystem::path{}};
  Services services{log,         random,         time, input, screen, audio,   preferences, http,
                    reachability, remoteSettings, ads,  share, browser, screens, assets};
  Scene world{services, 0};
};

}  // namespace zr::test
