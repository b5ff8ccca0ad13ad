#include "game/RemoteData.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/device/Reachability.h"
#include "platform/device/RemoteSettings.h"

namespace zr {

namespace {

constexpr const char* remoteKey = "adsModoloCount";

}  // namespace

RemoteData::RemoteData(Reachability& reachability, RemoteSettings& settings, Log& logTarget)
    : remoteSettings(settings), log(logTarget) {
  if (reachability.reachability() == NetworkReachability::NotReachable) return;
  subscription = remoteSettings.subscribe([this] { onRemoteSettingsUpdated(); });
  // The service fetches once per launch, usually before this screen starts; without taking what it
  // already holds, every screen after the first would stay at the default.
  if (remoteSettings.hasKey(remoteKey)) onRemoteSettingsUpdated();
}

RemoteData::~RemoteData() {
  if (subscription != -1) remoteSettings.unsubscribe(subscription);
}

void RemoteData::onRemoteSettingsUpdated() {
  const int remote = remoteSettings.getInt(remoteKey, defaultAdsModoloCount);
  // The cadence divides the run count; a value below 1 would make that meaningless.
  if (remote < 1) {
    log.warning("Remote adsModoloCount " + std::to_string(remote) + " is below 1; keeping " +
                std::to_string(adsModoloCount));
    return;
  }
  adsModoloCount = remote;
}

}  // namespace zr
