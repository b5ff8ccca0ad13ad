#include <emscripten.h>

#include <cstdlib>

#include "platform/http/UrlParts.h"

// The browser's own URL parser, as fetch reads the address: scheme, host (IPv6 in brackets),
// credentials flag, query and fragment without their marks, one per line; null when invalid.
EM_JS(char*, zrParseUrl, (const char* text), {
  let url;
  try {
    url = new URL(UTF8ToString(text));
  } catch (error) {
    return 0;
  }
  // protocol ends in ":", search starts with "?" and hash with "#" when they are not empty.
  const fields = [
    url.protocol.slice(0, -1), url.hostname, url.username || url.password ? "1" : "", url.search.slice(1),
    url.hash.slice(1)
  ];
  return stringToNewUTF8(fields.join(String.fromCharCode(10)));
});

namespace zr {

std::optional<UrlParts> parseUrl(std::string_view text) {
  const std::string copy(text);
  char* joined = zrParseUrl(copy.c_str());
  if (joined == nullptr) return std::nullopt;
  std::string fields[5];
  int index = 0;
  for (const char* c = joined; *c != '\0'; ++c) {
    if (*c == '\n' && index < 4)
      ++index;
    else
      fields[index] += *c;
  }
  std::free(joined);
  UrlParts parts;
  parts.scheme = fields[0];
  parts.host = fields[1];
  parts.hasCredentials = !fields[2].empty();
  parts.query = fields[3];
  parts.fragment = fields[4];
  return parts;
}

}  // namespace zr
