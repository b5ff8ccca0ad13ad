#pragma once

#include <filesystem>
#include <memory>
#include <string>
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
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/Texture.h"
#include "platform/scene/Scene.h"

namespace zr::test {

/// Audio that loads nothing and remembers what it was asked for.
class NoAudio final : public AudioDevice {
 public:
  std::vector<std::filesystem::path> requested;
  AudioClipRef loadClip(const std::filesystem::path& path) override {
    requested.push_back(path);
    return nullptr;
  }
  Voice play(const AudioClip&, float, bool) override { return noVoice; }
  void stop(Voice) override {}
  bool isPlaying(Voice) const override { return false; }
  void setVolume(Voice, float) override {}
  bool isSilent() const override { return true; }
};

/// The service set a scene needs, with inert devices.
class RenderServices {
 public:
  explicit RenderServices(std::filesystem::path contentRoot = ".") : assets(log, audio, std::move(contentRoot)) {}

  Services& services() { return set; }
  std::unique_ptr<Scene> makeScene() { return std::make_unique<Scene>(set, 0); }

  Log log;
  NoAudio audio;
  AssetCache assets;

 private:
  struct NoPrefs final : PreferenceStore {
    std::optional<std::string> getString(std::string_view) const override { return std::nullopt; }
    void setString(std::string_view, std::string) override {}
    void deleteKey(std::string_view) override {}
  };
  struct NoHttp final : HttpClient {
    void get(std::string, Completion) override {}
    void poll() override {}
    int pendingCount() const override { return 0; }
  };
  struct NoNetwork final : Reachability {
    NetworkReachability reachability() const override { return NetworkReachability::NotReachable; }
  };
  struct NoRemote final : RemoteSettings {
    int getInt(std::string_view, int defaultValue) const override { return defaultValue; }
    bool hasKey(std::string_view) const override { return false; }
    int subscribe(Listener) override { return 0; }
    void unsubscribe(int) override {}
  };
  struct NoAds final : AdService {
    void initialize(std::string_view, bool) override {}
    bool isReady(std::string_view) const override { return false; }
    void show(std::string_view) override {}
  };
  struct NoShare final : ShareService {
    void shareText(std::string_view) override {}
  };
  struct NoBrowser final : BrowserService {
    void openUrl(std::string_view) override {}
  };

  Random random{1};
  Time time{};
  Input input;
  Display display;
  NoPrefs prefs;
  NoHttp http;
  NoNetwork network;
  NoRemote remote;
  NoAds ads;
  NoShare share;
  NoBrowser browser;
  ScreenManager screens;
  Services set{log, random, time, input, display, audio, prefs, http, network, remote, ads, share, browser, screens, assets};
};

/// A texture whose pixels are all different: red = x * 40, green = y * 40, blue = 200, opaque.
inline std::shared_ptr<Texture> gradientTexture(int width, int height) {
  auto t = std::make_shared<Texture>(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      t->fill(x, y, 1, 1, {static_cast<std::uint8_t>(x * 40), static_cast<std::uint8_t>(y * 40), 200, 255});
  return t;
}

inline std::shared_ptr<Texture> solidTexture(Color32 colour, int width = 2, int height = 2) {
  auto t = std::make_shared<Texture>(width, height);
  t->fill(0, 0, width, height, colour);
  return t;
}

}  // namespace zr::test
