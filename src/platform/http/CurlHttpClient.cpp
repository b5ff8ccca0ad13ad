/*
 * Runs HTTP GETs on one libcurl multi handle without blocking the frame. get() only prepares an
 * easy handle and queues it. poll() hands queued requests to libcurl, lets the transfers advance,
 * takes finished ones out of the list and then runs their completions. libcurl keeps raw pointers
 * into each Request, so a Request must stay at its heap address until its easy handle is cleaned
 * up.
 */
#include "platform/http/CurlHttpClient.h"

#include <algorithm>
#include <array>
#include <utility>

namespace zr {

struct CurlHttpClient::Request {
  // Null when libcurl could not take the request; it then fails at the next poll.
  CURL* easy = nullptr;
  bool started = false;
  Completion onDone;
  std::string body;
  std::size_t maxBodyBytes = 0;
  bool bodyTooLarge = false;
  std::array<char, CURL_ERROR_SIZE> errorText{};

  // A body may arrive in many pieces, so the cap applies to the sum. With a cap of 10 and 8 bytes
  // kept, a piece of 2 still fits and a piece of 3 ends the transfer.
  static std::size_t write(char* data, std::size_t size, std::size_t count, void* user) {
    auto& self = *static_cast<Request*>(user);
    const std::size_t bytes = size * count;
    if (self.body.size() + bytes > self.maxBodyBytes) {
      self.bodyTooLarge = true;
      return 0;  // makes libcurl end the transfer with CURLE_WRITE_ERROR
    }
    self.body.append(data, bytes);
    return bytes;
  }

  // The size check comes first because a transfer stopped by write() also carries a curl error,
  // which would say less. A status such as 404 still counts as an answer: statusCode and body are
  // filled and error stays empty.
  HttpResponse finish(CURLcode result) {
    HttpResponse response;
    if (bodyTooLarge) {
      response.error = "response body larger than " + std::to_string(maxBodyBytes) + " bytes";
    } else if (easy == nullptr) {
      response.error = "could not start the request";
    } else if (result != CURLE_OK) {
      response.error = errorText[0] != '\0' ? errorText.data() : curl_easy_strerror(result);
    } else {
      curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &response.statusCode);
      response.body = std::move(body);
    }
    return response;
  }
};

CurlHttpClient::CurlHttpClient() : CurlHttpClient(Settings{}) {}

CurlHttpClient::CurlHttpClient(Settings settings) : settings(settings), multi(nullptr), requests() {
  curl_global_init(CURL_GLOBAL_DEFAULT);
  multi = curl_multi_init();
}

CurlHttpClient::~CurlHttpClient() {
  for (const auto& request : requests) {
    // Handles leave the multi handle before their own cleanup, and the multi handle goes after
    // them all.
    if (request->started) curl_multi_remove_handle(multi, request->easy);
    if (request->easy != nullptr) curl_easy_cleanup(request->easy);
  }
  curl_multi_cleanup(multi);
  curl_global_cleanup();
}

void CurlHttpClient::get(std::string url, Completion onDone) {
  auto request = std::make_unique<Request>();
  request->onDone = std::move(onDone);
  request->maxBodyBytes = settings.maxBodyBytes;
  CURL* easy = curl_easy_init();
  request->easy = easy;
  if (easy != nullptr) {
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Request::write);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, request.get());
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, request->errorText.data());
    // Lets poll() find the Request again from a finished easy handle.
    curl_easy_setopt(easy, CURLOPT_PRIVATE, request.get());
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(settings.timeoutSeconds * 1000.0f));
  }
  requests.push_back(std::move(request));
}

void CurlHttpClient::poll() {
  int starts = 0;
  for (const auto& request : requests) {
    // Requests over the limit wait for a later poll: 5 queued with a limit of 2 start as 2, 2 and
    // 1.
    if (starts == settings.maxStartsPerPoll) break;
    if (request->started || request->easy == nullptr) continue;
    if (curl_multi_add_handle(multi, request->easy) == CURLM_OK) {
      request->started = true;
      ++starts;
    } else {
      // A null easy marks the request as failed; the last search below completes it within this
      // same poll.
      curl_easy_cleanup(request->easy);
      request->easy = nullptr;
    }
  }

  int running = 0;
  curl_multi_perform(multi, &running);

  // Collect first: a completion may start new requests.
  std::vector<std::pair<Completion, HttpResponse>> finished;
  // finish() reads the status from the easy handle, so it runs before the cleanup; the erase comes
  // last because it frees the Request.
  const auto take = [&](Request* done, CURLcode result) {
    finished.emplace_back(std::move(done->onDone), done->finish(result));
    if (done->started) curl_multi_remove_handle(multi, done->easy);
    if (done->easy != nullptr) curl_easy_cleanup(done->easy);
    std::erase_if(requests, [done](const auto& r) { return r.get() == done; });
  };
  int left = 0;
  while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
    if (message->msg != CURLMSG_DONE) continue;
    char* owner = nullptr;
    curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &owner);
    take(reinterpret_cast<Request*>(owner), message->data.result);
  }
  while (true) {
    // Searches from the start each time, as take() erases from requests and invalidates iterators.
    const auto failed = std::find_if(requests.begin(), requests.end(), [](const auto& r) { return !r->easy; });
    if (failed == requests.end()) break;
    take(failed->get(), CURLE_FAILED_INIT);
  }

  for (auto& [onDone, response] : finished)
    if (onDone) onDone(response);
}

}  // namespace zr
