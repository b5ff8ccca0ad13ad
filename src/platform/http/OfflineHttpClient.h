#pragma once

#include <vector>

#include "platform/http/HttpClient.h"

namespace zr {

/// The HTTP client of a device without network (the --offline switch): nothing is ever sent, and
/// every request completes at the next poll() as one that got no answer: status 0, an empty body
/// and an error text.
class OfflineHttpClient final : public HttpClient {
 public:
  void get(std::string url, Completion onDone) override;
  /// Completes the requests made before this call (those made by completions wait for the next).
  void poll() override;
  int pendingCount() const override { return static_cast<int>(pending.size()); }

 private:
  std::vector<Completion> pending;
};

}  // namespace zr
