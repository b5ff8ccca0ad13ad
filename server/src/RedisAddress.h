#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zr {

/// Where the shared store lives: `redis://HOST:PORT[/DB]`.
struct RedisAddress {
  std::string host;
  int port = 6379;
  int database = 0;
  std::string password;  ///< sent with AUTH when set; never part of the URL, so never on a command line

  /// Parses the URL form; nothing when it is not one (the host may be a name or an IPv4 address).
  static std::optional<RedisAddress> parse(std::string_view url);
};

}  // namespace zr
