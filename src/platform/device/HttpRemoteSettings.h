#pragma once

#include <memory>
#include <string>

#include "platform/device/StoredRemoteSettings.h"

namespace zr {

class Log;
class HttpClient;
class Reachability;

/// Remote settings fetched as a JSON object of integers from a configured address. A fetch that
/// fails or answers something malformed keeps the current values and notifies nobody.
class HttpRemoteSettings final : public StoredRemoteSettings {
 public:
  /// An empty address disables fetching.
  HttpRemoteSettings(Log& log, HttpClient& http, const Reachability& reachability, std::string address);

  /// Starts a fetch when an address is set, the device is online and no fetch is in flight.
  void fetch();

 private:
  void apply(long statusCode, const std::string& error, const std::string& body);

  Log& log;
  HttpClient& http;
  const Reachability& reachability;
  std::string address;
  bool fetching = false;
  // Completions outliving this object see the token expired and do nothing.
  std::shared_ptr<int> lifetime = std::make_shared<int>(0);
};

}  // namespace zr
