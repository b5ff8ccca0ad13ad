/*
 * Builds the desktop services in dependency order and returns them in one DeviceServices. The HTTP
 * client and reachability come first because the remote settings are constructed on them and
 * fetched at once. The overlay gets plain pointers to parts that the returned object owns.
 */
#include "app/PlatformDevices.h"
#include "platform/audio/AudioDeviceFactory.h"
#include "platform/device/DesktopAdService.h"
#include "platform/device/DesktopBrowserService.h"
#include "platform/device/DesktopReachability.h"
#include "platform/device/DesktopShareService.h"
#include "platform/device/HttpRemoteSettings.h"
#include "platform/http/CurlHttpClient.h"
#include "platform/http/OfflineHttpClient.h"
#include "platform/prefs/FilePreferenceStore.h"

namespace zr {

DeviceServices makePlatformDevices(ServiceHost& host, const PlatformDeviceOptions& options, OverlaySources& overlay) {
  DeviceServices d;
  d.audio = createAudioDevice(host.log, host.time, !options.headless);
  d.preferences =
      std::make_unique<FilePreferenceStore>(host.log, options.profileDir, FilePreferenceStore::Writing::Background);
  // Offline, no request may leave the device: every one fails as if there were no network.
  if (options.offline) {
    d.http = std::make_unique<OfflineHttpClient>();
  } else {
    CurlHttpClient::Settings http;
    http.timeoutSeconds = options.requestTimeoutSeconds;
    d.http = std::make_unique<CurlHttpClient>(http);
  }
  auto reachability = std::make_unique<DesktopReachability>();
  // The override has to be in place before the fetch below starts.
  if (options.offline) reachability->setOverride(NetworkReachability::NotReachable);
  auto remote = std::make_unique<HttpRemoteSettings>(host.log, *d.http, *reachability, options.remoteConfigUrl);
  remote->fetch();
  // Moving the unique_ptr leaves the object at its address, so what the remote settings were given
  // stays valid.
  d.reachability = std::move(reachability);
  d.remoteSettings = std::move(remote);
  auto ads = std::make_unique<DesktopAdService>(host.log, host.time);
  auto share = std::make_unique<DesktopShareService>(host.log, host.time);
  // Taken before the moves below empty ads and share. These pointers own nothing and dangle once
  // the returned services are destroyed.
  overlay = {ads.get(), &share->notes()};
  d.ads = std::move(ads);
  d.share = std::move(share);
  d.browser = std::make_unique<DesktopBrowserService>(host.log);
  return d;
}

}  // namespace zr
