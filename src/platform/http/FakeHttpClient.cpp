/*
 * Plays the server from a table: get() records the url and queues the request, and poll() looks
 * the answer up only then, so a respond() made after get() still counts.
 */
#include "platform/http/FakeHttpClient.h"

#include <utility>

namespace zr {

void FakeHttpClient::respond(std::string url, HttpResponse response) {
  answers.insert_or_assign(std::move(url), std::move(response));
}

void FakeHttpClient::respondNoAnswer(const std::string& url) { answers.erase(url); }

void FakeHttpClient::get(std::string url, Completion onDone) {
  requested.push_back(url);
  pending.push_back({std::move(url), std::move(onDone)});
}

void FakeHttpClient::poll() {
  if (held) return;
  std::vector<Pending> due = std::exchange(pending, {});
  for (auto& request : due) {
    const auto it = answers.find(request.url);
    // A copy, so a completion may change the table meanwhile.
    const HttpResponse response =
        it != answers.end() ? it->second : HttpResponse{0, "Could not connect to " + request.url, ""};
    if (request.onDone) request.onDone(response);
  }
}

}  // namespace zr
