/*
 * Splits an address into its parts with libcurl's URL API.
 */
#include <curl/curl.h>

#include <memory>

#include "platform/http/UrlParts.h"

namespace zr {

namespace {
// One part of a parsed address; empty when the address has none.
std::string urlPart(CURLU* url, CURLUPart part) {
  char* text = nullptr;
  if (curl_url_get(url, part, &text, 0) != CURLUE_OK || text == nullptr) return {};
  std::string result(text);
  // libcurl allocated the text, so it has to be released with curl_free.
  curl_free(text);
  return result;
}
}  // namespace

std::optional<UrlParts> parseUrl(std::string_view text) {
  const std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> url(curl_url(), &curl_url_cleanup);
  // libcurl needs a terminating zero, which a string_view does not promise.
  const std::string copy(text);
  // With flags 0 no scheme is guessed, so text without one gives nullopt.
  if (!url || curl_url_set(url.get(), CURLUPART_URL, copy.c_str(), 0) != CURLUE_OK) return std::nullopt;
  UrlParts parts;
  parts.scheme = urlPart(url.get(), CURLUPART_SCHEME);
  parts.host = urlPart(url.get(), CURLUPART_HOST);
  // Any one of the three being non-empty sets the flag.
  for (const CURLUPart part : {CURLUPART_USER, CURLUPART_PASSWORD, CURLUPART_OPTIONS})
    parts.hasCredentials = parts.hasCredentials || !urlPart(url.get(), part).empty();
  parts.query = urlPart(url.get(), CURLUPART_QUERY);
  parts.fragment = urlPart(url.get(), CURLUPART_FRAGMENT);
  return parts;
}

}  // namespace zr
