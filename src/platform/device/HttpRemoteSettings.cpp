/*
 * Fetches settings over HTTP and swaps them in as a whole. A fetch passes the guards, marks itself
 * in flight and returns; the completion later checks the answer, gathers the usable integers and
 * hands them to the base class, which notifies the listeners.
 */
#include "platform/device/HttpRemoteSettings.h"

#include <limits>
#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/device/Reachability.h"
#include "platform/http/HttpClient.h"

namespace zr {

HttpRemoteSettings::HttpRemoteSettings(Log& log, HttpClient& http, const Reachability& reachability,
                                       std::string address)
    : log(log), http(http), reachability(reachability), address(std::move(address)) {}

void HttpRemoteSettings::fetch() {
  if (address.empty() || fetching) return;
  if (reachability.reachability() == NetworkReachability::NotReachable) return;
  fetching = true;
  // The weak token is tested before any member is touched, since the captured this may be gone by
  // then.
  http.get(address, [this, alive = std::weak_ptr<int>(lifetime)](const HttpResponse& response) {
    if (alive.expired()) return;
    // Cleared before applying, so a listener notified by this update can start another fetch.
    fetching = false;
    apply(response.statusCode, response.error, response.body);
  });
}

void HttpRemoteSettings::apply(long statusCode, const std::string& error, const std::string& body) {
  if (statusCode != 200) {
    log.warning("Remote settings not updated: " + (statusCode == 0 ? error : "status " + std::to_string(statusCode)) +
                " from " + address);
    return;
  }
  const auto json = nlohmann::json::parse(body, nullptr, false);
  if (json.is_discarded() || !json.is_object()) {
    log.warning("Remote settings not updated: the answer from " + address + " is not a JSON object");
    return;
  }
  Values values;
  for (const auto& [key, value] : json.items()) {
    // The parser stores non-negative integers as unsigned, negative ones as signed.
    bool fits = false;
    if (value.is_number_unsigned()) {
      // Compared as unsigned to avoid a wrapped value: 2147483647 fits a 32-bit int, 2147483648 is
      // skipped. A fraction such as 1.5 matches neither branch.
      fits = value.get<unsigned long long>() <= static_cast<unsigned long long>(std::numeric_limits<int>::max());
    } else if (value.is_number_integer()) {
      fits = value.get<long long>() >= std::numeric_limits<int>::min();
    }
    if (!fits) {
      log.warning("Remote setting \"" + key + "\" ignored: not an integer");
      continue;
    }
    values.emplace(key, value.get<int>());
  }
  replaceValues(std::move(values));
}

}  // namespace zr
