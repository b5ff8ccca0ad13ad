#pragma once

#include <string>
#include <utility>
#include <vector>

namespace zr {

/// What the server answers to one request, independent of the HTTP library.
struct HttpReply {
  int status = 200;
  std::string body;
  std::string contentType = "text/plain; charset=utf-8";
  int retryAfterSeconds = 0;  ///< sent as Retry-After when above 0
  std::string cacheControl = "no-store";
  std::vector<std::pair<std::string, std::string>> headers;  ///< further headers, in order
};

}  // namespace zr
