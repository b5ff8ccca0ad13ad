#pragma once

#include <curl/curl.h>

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/http/HttpClient.h"

namespace zr {

/// HttpClient on libcurl's multi interface. poll() runs on the main thread once per frame and
/// only does non-blocking work (curl_multi_perform, curl_multi_info_read); name lookups run on
/// libcurl's resolver thread.
class CurlHttpClient final : public HttpClient {
 public:
  struct Settings {
    /// Whole-request limit in seconds (name lookup, connection and answer); 0 means no limit.
    float timeoutSeconds = 10.0f;
    /// Longest body kept; a longer answer fails the request.
    std::size_t maxBodyBytes = defaultMaxBodyBytes;
    /// Requests handed to libcurl per poll; opening connections is the costly part of a poll,
    /// so a burst of requests is spread over a few frames.
    int maxStartsPerPoll = 2;
  };

  CurlHttpClient();
  explicit CurlHttpClient(Settings settings);
  CurlHttpClient(const CurlHttpClient&) = delete;
  CurlHttpClient& operator=(const CurlHttpClient&) = delete;
  /// Abandons requests still in flight without running their completions.
  ~CurlHttpClient() override;

  void get(std::string url, Completion onDone) override;
  void poll() override;
  int pendingCount() const override { return static_cast<int>(requests.size()); }

 private:
  struct Request;

  Settings settings;
  CURLM* multi = nullptr;
  std::vector<std::unique_ptr<Request>> requests;
};

}  // namespace zr
