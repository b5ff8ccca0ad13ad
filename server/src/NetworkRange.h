#pragma once

#include <asio/ip/address.hpp>
#include <optional>
#include <string_view>

namespace zr {

/// An address block in CIDR form ("10.0.0.0/8", "2001:db8::/32", or one address without a prefix).
class NetworkRange {
 public:
  /// Nothing for text that is not an address with an optional prefix in range.
  static std::optional<NetworkRange> parse(std::string_view text);

  /// True when `address` lies in the block; IPv4-mapped IPv6 addresses count as IPv4.
  bool contains(const asio::ip::address& address) const;

 private:
  NetworkRange(asio::ip::address network, int prefixLength);

  asio::ip::address network;
  int prefixLength = 0;
};

/// The IPv4 form of an IPv4-mapped IPv6 address, else the address itself.
asio::ip::address unmapped(const asio::ip::address& address);

/// The key under which limits count a client: the IPv4 address, or the /64 network of an IPv6
/// address, so that one IPv6 network cannot mint unlimited keys.
std::string clientKey(const asio::ip::address& address);

}  // namespace zr
