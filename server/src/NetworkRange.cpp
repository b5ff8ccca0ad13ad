/*
 * Parses address blocks, tests addresses against them and derives the keys that clients are
 * counted under. IPv4-mapped IPv6 addresses are turned into plain IPv4 on each of these paths, so
 * a block and a candidate are compared in the same form.
 */
#include "NetworkRange.h"

#include <algorithm>
#include <string>

#include "Validation.h"

namespace zr {

namespace {

// True when the first `bits` bits of the two byte arrays agree.
template <typename Bytes>
bool samePrefix(const Bytes& a, const Bytes& b, int bits) {
  std::size_t i = 0;
  for (; bits >= 8; bits -= 8, ++i) {
    if (a[i] != b[i]) return false;
  }
  // Must return before the mask step: a full-length prefix has used up every byte, and `a[i]`
  // would lie past the end.
  if (bits == 0) return true;
  // With /12 one whole byte has matched and 4 bits remain, so the mask is 0xF0: second bytes 16
  // and 31 agree, 16 and 32 do not.
  const auto mask = static_cast<unsigned char>(0xFFu << (8 - bits));
  return (a[i] & mask) == (b[i] & mask);
}

}  // namespace

asio::ip::address unmapped(const asio::ip::address& address) {
  if (address.is_v6() && address.to_v6().is_v4_mapped()) {
    return asio::ip::make_address_v4(asio::ip::v4_mapped, address.to_v6());
  }
  return address;
}

NetworkRange::NetworkRange(asio::ip::address network, int prefixLength)
    : network(std::move(network)), prefixLength(prefixLength) {}

std::optional<NetworkRange> NetworkRange::parse(std::string_view text) {
  const auto slash = text.find('/');
  asio::error_code error;
  const auto address = asio::ip::make_address(std::string(text.substr(0, slash)), error);
  if (error) return std::nullopt;
  const asio::ip::address network = unmapped(address);
  // The prefix counts bits of the unmapped form, so a mapped IPv4 address takes at most 32.
  const int maxPrefix = network.is_v4() ? 32 : 128;
  int prefix = maxPrefix;
  if (slash != std::string_view::npos) {
    const auto parsed = parseDecimal(text.substr(slash + 1), maxPrefix);
    if (!parsed) return std::nullopt;
    prefix = static_cast<int>(*parsed);
  }
  return NetworkRange(network, prefix);
}

bool NetworkRange::contains(const asio::ip::address& candidate) const {
  const asio::ip::address address = unmapped(candidate);
  if (address.is_v4() != network.is_v4()) return false;
  if (address.is_v4()) return samePrefix(address.to_v4().to_bytes(), network.to_v4().to_bytes(), prefixLength);
  return samePrefix(address.to_v6().to_bytes(), network.to_v6().to_bytes(), prefixLength);
}

std::string clientKey(const asio::ip::address& candidate) {
  const asio::ip::address address = unmapped(candidate);
  if (address.is_v4()) return address.to_string();
  auto bytes = address.to_v6().to_bytes();
  // Clears the lower 64 bits, so all hosts of one /64 share a key.
  std::fill(bytes.begin() + 8, bytes.end(), 0);
  return asio::ip::address_v6(bytes).to_string() + "/64";
}

}  // namespace zr
