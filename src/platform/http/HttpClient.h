#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace zr {

/// Outcome of one HTTP request. statusCode is 0 and body empty when no answer came.
struct HttpResponse {
  long statusCode = 0;
  std::string error;
  std::string body;
};

/// Longest body a client keeps by default; a longer answer fails the request.
inline constexpr std::size_t defaultMaxBodyBytes = 1024 * 1024;

/// Asynchronous HTTP GET. Completions run on the main thread, from poll(), between frames.
class HttpClient {
 public:
  using Completion = std::function<void(const HttpResponse&)>;
  virtual ~HttpClient() = default;
  /// Sends a GET to url; onDone runs exactly once, from a later poll().
  virtual void get(std::string url, Completion onDone) = 0;
  /// Advances requests in flight and runs the completions of finished ones. Never blocks.
  virtual void poll() = 0;
  /// Number of requests not yet completed.
  virtual int pendingCount() const = 0;
};

/// Percent-encodes a query value (RFC 3986 unreserved characters stay as they are).
std::string percentEncode(std::string_view value);

}  // namespace zr
