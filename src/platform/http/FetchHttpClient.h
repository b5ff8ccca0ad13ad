#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/http/HttpClient.h"

struct emscripten_fetch_t;

namespace zr {

/// HttpClient of the web build, on emscripten_fetch. The browser runs the requests; its
/// callbacks only record the outcome, and poll() (once a frame, on the main thread) hands the
/// finished ones to their completions, as the desktop client does.
class FetchHttpClient final : public HttpClient {
 public:
  struct Settings {
    /// Whole-request limit in seconds; 0 means no limit.
    float timeoutSeconds = 0.0f;
    /// Longest body kept; a longer answer fails the request.
    std::size_t maxBodyBytes = defaultMaxBodyBytes;
  };

  FetchHttpClient();
  explicit FetchHttpClient(Settings settings);
  FetchHttpClient(const FetchHttpClient&) = delete;
  FetchHttpClient& operator=(const FetchHttpClient&) = delete;
  /// Abandons requests still in flight without running their completions.
  ~FetchHttpClient() override;

  void get(std::string url, Completion onDone) override;
  void poll() override;
  int pendingCount() const override { return static_cast<int>(requests.size()); }

 private:
  struct Request;
  static void finished(emscripten_fetch_t* fetch);
  static void progressed(emscripten_fetch_t* fetch);

  Settings settings;
  std::vector<std::unique_ptr<Request>> requests;
};

}  // namespace zr
