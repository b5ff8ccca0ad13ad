#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "HttpReply.h"

namespace zr {

/// Cross-origin access to the API for the configured origins only; without any, no CORS header
/// is ever sent.
class CorsPolicy {
 public:
  explicit CorsPolicy(std::vector<std::string> allowedOrigins);

  /// Adds Access-Control-Allow-Origin (and Vary) to `reply` when `origin` is allowed.
  void decorate(std::string_view origin, HttpReply& reply) const;

  /// The answer to an OPTIONS preflight: 204 with the allowed method for a known origin, else 403.
  HttpReply preflight(std::string_view origin) const;

 private:
  bool allows(std::string_view origin) const;

  std::vector<std::string> allowedOrigins;
};

}  // namespace zr
