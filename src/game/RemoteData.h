#pragma once

namespace zr {

class Log;
class Reachability;
class RemoteSettings;

/// The remotely configured ad cadence: an ad follows every run that brings the chapter's run
/// count to a whole multiple of adsModoloCount. When the device is online at its creation it
/// starts from the value the remote service already holds and follows every update; offline it
/// keeps the default. Values below 1 are refused with a warning.
class RemoteData {
 public:
  static constexpr int defaultAdsModoloCount = 12;

  RemoteData(Reachability& reachability, RemoteSettings& remoteSettings, Log& log);
  RemoteData(const RemoteData&) = delete;
  RemoteData& operator=(const RemoteData&) = delete;
  ~RemoteData();

  int adsModoloCount = defaultAdsModoloCount;

 private:
  void onRemoteSettingsUpdated();

  RemoteSettings& remoteSettings;
  Log& log;
  int subscription = -1;
};

}  // namespace zr
