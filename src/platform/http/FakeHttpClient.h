#pragma once

#include <map>
#include <vector>

#include "platform/http/HttpClient.h"

namespace zr {

/// HttpClient for tests: answers from a table of url -> response and completes each request on
/// the next poll(). A url without an entry, or one set to no answer, completes like an
/// unreachable server: status 0, empty body and an error text.
class FakeHttpClient final : public HttpClient {
 public:
  /// Answers url with response from now on.
  void respond(std::string url, HttpResponse response);
  /// Makes url complete with no answer from now on.
  void respondNoAnswer(const std::string& url);
  /// While held, poll() completes nothing: answers wait, as slow ones do.
  void hold(bool value) { held = value; }

  void get(std::string url, Completion onDone) override;
  /// Completes the requests made before this call (those made by completions wait for the next).
  void poll() override;
  int pendingCount() const override { return static_cast<int>(pending.size()); }

  /// Every url requested so far, in order.
  const std::vector<std::string>& requestedUrls() const { return requested; }

 private:
  struct Pending {
    std::string url;
    Completion onDone;
  };

  std::map<std::string, HttpResponse, std::less<>> answers;
  std::vector<Pending> pending;
  std::vector<std::string> requested;
  bool held = false;
};

}  // namespace zr
