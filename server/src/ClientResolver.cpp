/*
 * Works out which address a request should be attributed to when it may have passed through
 * proxies. client starts at the connected peer and moves leftwards through the forwarded list for
 * as long as the current address is trusted.
 */
#include "ClientResolver.h"

#include <algorithm>
#include <string>

namespace zr {

namespace {

std::string_view trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  // Blank text gives an empty view, which then fails to parse as an address.
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

}  // namespace

ClientResolver::ClientResolver(std::vector<NetworkRange> trustedProxies) : trustedProxies(std::move(trustedProxies)) {}

bool ClientResolver::isTrusted(const asio::ip::address& address) const {
  return std::any_of(trustedProxies.begin(), trustedProxies.end(),
                     [&](const NetworkRange& range) { return range.contains(address); });
}

asio::ip::address ClientResolver::client(const asio::ip::address& peer, std::string_view forwardedFor) const {
  asio::ip::address current = unmapped(peer);
  std::string_view rest = forwardedFor;
  // Walk from the right while each hop is a proxy we trust.
  while (isTrusted(current) && !rest.empty()) {
    const auto comma = rest.rfind(',');
    const std::string_view entry = trimmed(comma == std::string_view::npos ? rest : rest.substr(comma + 1));
    // Each pass cuts off the last entry, so the loop ends even when all hops are trusted; the
    // leftmost one is then returned.
    rest = comma == std::string_view::npos ? std::string_view{} : rest.substr(0, comma);
    asio::error_code error;
    // The error_code overload reports bad text without throwing.
    const auto hop = asio::ip::make_address(std::string(entry), error);
    if (error) {
      break;  // a malformed entry: keep the last address we could vouch for
    }
    // For "a, b" from a trusted peer, b is taken first; a is reached only if b is trusted too.
    current = unmapped(hop);
  }
  return current;
}

}  // namespace zr
