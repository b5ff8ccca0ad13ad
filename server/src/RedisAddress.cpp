/*
 * Splits the URL from its ends: the scheme off the front, the database off the back, then host and
 * port at the last colon. A part that fails its check rejects the whole URL, so no partly filled
 * address is returned. The password is left empty.
 */
#include "RedisAddress.h"

#include <algorithm>

#include "Validation.h"

namespace zr {

std::optional<RedisAddress> RedisAddress::parse(std::string_view url) {
  constexpr std::string_view scheme = "redis://";
  if (!url.starts_with(scheme)) {
    return std::nullopt;
  }
  url.remove_prefix(scheme.size());
  RedisAddress address;
  const auto slash = url.find('/');
  if (slash != std::string_view::npos) {
    const auto database = parseDecimal(url.substr(slash + 1), 15);
    if (!database) {
      return std::nullopt;
    }
    address.database = static_cast<int>(*database);
    url = url.substr(0, slash);
  }
  const auto colon = url.rfind(':');
  if (colon == std::string_view::npos) {
    return std::nullopt;
  }
  const auto port = parseDecimal(url.substr(colon + 1), 65535);
  const std::string_view host = url.substr(0, colon);
  // A colon or '@' fails here, which rules out IPv6 literals and credentials in the URL.
  const bool hostOk = !host.empty() && std::all_of(host.begin(), host.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-';
  });
  if (!port || *port == 0 || !hostOk) {
    return std::nullopt;
  }
  address.host = std::string(host);
  address.port = static_cast<int>(*port);
  return address;
}

}  // namespace zr
