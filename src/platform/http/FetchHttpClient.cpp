#include "platform/http/FetchHttpClient.h"

#include <emscripten/fetch.h>

#include <algorithm>
#include <cstring>
#include <utility>

namespace zr {

struct FetchHttpClient::Request {
  emscripten_fetch_t* fetch = nullptr;
  Completion onDone;
  std::size_t maxBodyBytes = 0;
  bool done = false;
  bool bodyTooLarge = false;
  HttpResponse response;

  void close() {
    if (fetch != nullptr) emscripten_fetch_close(fetch);
    fetch = nullptr;
  }

  // Called from the browser's callback: takes what the fetch holds, then frees it.
  void finish() {
    done = true;
    if (fetch == nullptr) {
      response.error = "could not start the request";
      return;
    }
    if (bodyTooLarge || fetch->numBytes > maxBodyBytes) {
      response.error = "response body larger than " + std::to_string(maxBodyBytes) + " bytes";
    } else if (fetch->status == 0) {
      // No answer: refused, unreachable, timed out or blocked by the page's policy.
      response.error = fetch->statusText[0] != '\0' ? fetch->statusText : "no answer from the server";
    } else {
      response.statusCode = fetch->status;
      if (fetch->data != nullptr) response.body.assign(fetch->data, static_cast<std::size_t>(fetch->numBytes));
    }
    close();
  }
};

FetchHttpClient::FetchHttpClient() : FetchHttpClient(Settings{}) {}

FetchHttpClient::FetchHttpClient(Settings settings) : settings(settings), requests() {}

FetchHttpClient::~FetchHttpClient() {
  // Closing a fetch in flight aborts it, and its callbacks are not called.
  for (const auto& request : requests) request->close();
}

void FetchHttpClient::finished(emscripten_fetch_t* fetch) {
  auto& request = *static_cast<Request*>(fetch->userData);
  if (!request.done) request.finish();
}

void FetchHttpClient::progressed(emscripten_fetch_t* fetch) {
  auto& request = *static_cast<Request*>(fetch->userData);
  // A declared or received length past the cap ends the transfer now.
  if (request.done) return;
  if (fetch->totalBytes > request.maxBodyBytes || fetch->dataOffset + fetch->numBytes > request.maxBodyBytes) {
    request.bodyTooLarge = true;
    request.finish();
  }
}

void FetchHttpClient::get(std::string url, Completion onDone) {
  auto request = std::make_unique<Request>();
  request->onDone = std::move(onDone);
  request->maxBodyBytes = settings.maxBodyBytes;

  emscripten_fetch_attr_t attr;
  emscripten_fetch_attr_init(&attr);
  std::strcpy(attr.requestMethod, "GET");
  attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
  attr.timeoutMSecs = static_cast<unsigned>(settings.timeoutSeconds * 1000.0f);
  attr.userData = request.get();
  attr.onsuccess = &FetchHttpClient::finished;
  attr.onerror = &FetchHttpClient::finished;
  attr.onprogress = &FetchHttpClient::progressed;
  request->fetch = emscripten_fetch(&attr, url.c_str());
  if (request->fetch == nullptr) request->finish();
  requests.push_back(std::move(request));
}

void FetchHttpClient::poll() {
  // Collect first: a completion may start new requests.
  std::vector<std::pair<Completion, HttpResponse>> completed;
  for (auto& request : requests) {
    if (!request->done) continue;
    completed.emplace_back(std::move(request->onDone), std::move(request->response));
  }
  std::erase_if(requests, [](const auto& r) { return r->done; });
  for (auto& [onDone, response] : completed)
    if (onDone) onDone(response);
}

}  // namespace zr
