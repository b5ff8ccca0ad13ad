#pragma once

namespace zr {

class Log;
class Reachability;
class RemoteSettings;

/// The remotely configured ad cadence: an ad follows every run that brings the chapter's run
/// count to a whole multiple of adsModoloCount. Follows the remote setting while it lives when
/// the device was online at its creation.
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
