#pragma once

#include <filesystem>
#include <functional>
#include <memory>

#include "platform/assets/AssetCache.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/MusicPlayer.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Services.h"
#include "platform/core/Time.h"
#include "platform/device/AdService.h"
#include "platform/device/Reachability.h"
#include "platform/device/RemoteSettings.h"
#include "platform/device/ShareService.h"
#include "platform/engine/ScreenManager.h"
#include "platform/http/HttpClient.h"
#include "platform/input/Input.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/Display.h"

namespace zr {

/// The device-side implementations of a service set: real ones in the game, fakes in tests.
struct DeviceServices {
  std::unique_ptr<AudioDevice> audio;
  std::unique_ptr<PreferenceStore> preferences;
  std::unique_ptr<HttpClient> http;
  std::unique_ptr<Reachability> reachability;
  std::unique_ptr<RemoteSettings> remoteSettings;
  std::unique_ptr<AdService> ads;
  std::unique_ptr<ShareService> share;
  std::unique_ptr<BrowserService> browser;
};

/// Owns one complete service set and the Services view handed to scenes. The engine-side
/// services (log, random, clock, input, display, screens, assets) are built here; the device
/// services come from a factory that may use them.
class ServiceHost {
 public:
  using DeviceFactory = std::function<DeviceServices(ServiceHost&)>;

  ServiceHost(const DeviceFactory& makeDevices, std::filesystem::path contentRoot, std::uint64_t seed);
  ServiceHost(const ServiceHost&) = delete;
  ServiceHost& operator=(const ServiceHost&) = delete;
  ~ServiceHost();

  Log log;
  Random random;
  Time time;
  Input input;
  Display display;
  ScreenManager screens;

 private:
  DeviceServices devices;

 public:
  AssetCache assets;
  MusicPlayer music;
  Services services;
};

}  // namespace zr
