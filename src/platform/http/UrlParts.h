#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zr {

/// The parts of an absolute address, as the HTTP client of this build will read it.
struct UrlParts {
  std::string scheme;
  std::string host;
  /// True when the address carries a user, password or login options.
  bool hasCredentials = false;
  std::string query;
  std::string fragment;
};

/// Parses text with the parser that later sends the requests (libcurl's on the desktop, the
/// browser's in the web build), so the host checked is the host reached. Nullopt when it is no
/// absolute address.
std::optional<UrlParts> parseUrl(std::string_view text);

}  // namespace zr
