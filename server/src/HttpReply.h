#pragma once

#include <string>

namespace zr {

/// What the server answers to one request, independent of the HTTP library.
struct HttpReply {
  int status = 200;
  std::string body;
  std::string contentType = "text/plain; charset=utf-8";
  int retryAfterSeconds = 0;  ///< sent as Retry-After when above 0
};

}  // namespace zr
