#include "app/PlatformDevices.h"
#include "platform/audio/AudioDeviceFactory.h"
#include "platform/device/DesktopAdService.h"
#include "platform/device/HttpRemoteSettings.h"
#include "platform/device/WebBrowserService.h"
#include "platform/device/WebReachability.h"
#include "platform/device/WebShareService.h"
#include "platform/http/FetchHttpClient.h"
#include "platform/http/OfflineHttpClient.h"
#include "platform/prefs/FilePreferenceStore.h"
#include "platform/prefs/SyncedPreferenceStore.h"
#include "platform/prefs/WebProfileStorage.h"

namespace zr {

DeviceServices makePlatformDevices(ServiceHost& host, const PlatformDeviceOptions& options, OverlaySources& overlay) {
  DeviceServices d;
  d.audio = createAudioDevice(host.log, host.time, !options.headless);
  // The page synced the profile folder in from IndexedDB before the game started; every save
  // (synchronous, with its backup) is copied back out.
  d.preferences = std::make_unique<SyncedPreferenceStore>(
      std::make_unique<FilePreferenceStore>(host.log, options.profileDir), &syncProfileOut);
  // Offline, no request may leave the page: every one fails as if there were no network.
  if (options.offline) {
    d.http = std::make_unique<OfflineHttpClient>();
  } else {
    FetchHttpClient::Settings http;
    http.timeoutSeconds = options.requestTimeoutSeconds;
    d.http = std::make_unique<FetchHttpClient>(http);
  }
  d.reachability = std::make_unique<WebReachability>();
  auto remote = std::make_unique<HttpRemoteSettings>(host.log, *d.http, *d.reachability, options.remoteConfigUrl);
  remote->fetch();
  d.remoteSettings = std::move(remote);
  auto ads = std::make_unique<DesktopAdService>(host.log, host.time);
  auto share = std::make_unique<WebShareService>(host.log, host.time);
  overlay = {ads.get(), &share->notes()};
  d.ads = std::move(ads);
  d.share = std::move(share);
  d.browser = std::make_unique<WebBrowserService>(host.log);
  return d;
}

}  // namespace zr
