#pragma once

#include <asio/ip/address.hpp>
#include <string_view>
#include <vector>

#include "NetworkRange.h"

namespace zr {

/// Finds the client behind a request. A request from a trusted proxy is attributed to the
/// address that proxy appended to X-Forwarded-For: the rightmost entry that is not itself a
/// trusted proxy. Entries further left were written by the client and are not believed.
class ClientResolver {
 public:
  explicit ClientResolver(std::vector<NetworkRange> trustedProxies);

  /// The client's address; `forwardedFor` is the X-Forwarded-For value, empty when absent.
  asio::ip::address client(const asio::ip::address& peer, std::string_view forwardedFor) const;

  bool isTrusted(const asio::ip::address& address) const;

 private:
  std::vector<NetworkRange> trustedProxies;
};

}  // namespace zr
