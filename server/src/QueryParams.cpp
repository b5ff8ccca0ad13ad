/*
 * Parses a query string strictly against a list of expected names. `parse` splits the raw text
 * first and decodes each name and value afterwards, so an escaped separator stays part of its
 * value: "q=a%26b" gives "a&b". The first problem found ends the parse with a reason, and `ok` is
 * set only after all members and all expected names have been checked.
 */
#include "QueryParams.h"

#include <algorithm>

namespace zr {

namespace {

int hexValue(char c) {
  if (c >= '0' && c <= '9') {
    return c - '0';
  }
  if (c >= 'a' && c <= 'f') {
    return c - 'a' + 10;
  }
  if (c >= 'A' && c <= 'F') {
    return c - 'A' + 10;
  }
  return -1;
}

bool hasControlCharacter(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](char c) {
    // Unsigned, because bytes of UTF-8 text above 0x7F could be negative as char and would count
    // as below 0x20.
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7F;
  });
}

QueryParams::Result refuse(std::string reason) {
  QueryParams::Result result;
  result.error = std::move(reason);
  return result;
}

}  // namespace

// `out` is overwritten, and after a failure it holds the part decoded so far.
bool QueryParams::percentDecode(std::string_view in, std::string& out) {
  out.clear();
  out.reserve(in.size());
  for (std::size_t i = 0; i < in.size(); ++i) {
    const char c = in[i];
    if (c == '+') {
      out.push_back(' ');
    } else if (c == '%') {
      // Both digits must be present: "%41" passes with i = 0 and size 3, "%4" fails.
      if (i + 2 >= in.size()) {
        return false;
      }
      const int high = hexValue(in[i + 1]);
      const int low = hexValue(in[i + 2]);
      if (high < 0 || low < 0) {
        return false;
      }
      out.push_back(static_cast<char>(high * 16 + low));
      i += 2;
    } else {
      out.push_back(c);
    }
  }
  return true;
}

QueryParams::Result QueryParams::parse(std::string_view rawQuery, std::initializer_list<std::string_view> expected) {
  if (rawQuery.size() > maxQueryLength) {
    return refuse("query too long");
  }
  Result result;
  std::string name;
  std::string value;
  std::size_t start = 0;
  // With `<=`, a trailing '&' leaves one more empty member: "a=1&" ends with start 4 at size 4 and
  // is refused as malformed. An empty query skips the loop and succeeds only if nothing is
  // expected.
  while (!rawQuery.empty() && start <= rawQuery.size()) {
    const std::size_t end = std::min(rawQuery.find('&', start), rawQuery.size());
    const std::string_view member = rawQuery.substr(start, end - start);
    start = end + 1;
    // Only the first '=' separates, so "a=b=c" has the value "b=c".
    const std::size_t equals = member.find('=');
    if (equals == std::string_view::npos) {
      return refuse("malformed query member");
    }
    if (!percentDecode(member.substr(0, equals), name) || !percentDecode(member.substr(equals + 1), value)) {
      return refuse("malformed percent escape");
    }
    if (std::find(expected.begin(), expected.end(), name) == expected.end()) {
      // This reason leaves the name out, as it is arbitrary input; the later ones quote names that
      // match an expected one.
      return refuse("unknown parameter");
    }
    if (value.empty()) {
      return refuse("empty parameter " + name);
    }
    // Measured after decoding, so "%41" counts as one byte.
    if (value.size() > maxDecodedValueLength) {
      return refuse("parameter too long: " + name);
    }
    if (hasControlCharacter(value)) {
      return refuse("control character in parameter " + name);
    }
    const bool duplicate =
        std::any_of(result.members.begin(), result.members.end(), [&](const auto& m) { return m.first == name; });
    if (duplicate) {
      return refuse("duplicate parameter " + name);
    }
    result.members.emplace_back(name, value);
  }
  for (const std::string_view wanted : expected) {
    const bool present =
        std::any_of(result.members.begin(), result.members.end(), [&](const auto& m) { return m.first == wanted; });
    if (!present) {
      return refuse("missing parameter " + std::string(wanted));
    }
  }
  result.ok = true;
  return result;
}

// The view points into `result`, which must outlive it.
std::string_view QueryParams::value(const Result& result, std::string_view name) {
  for (const auto& member : result.members) {
    if (member.first == name) {
      return member.second;
    }
  }
  return {};
}

}  // namespace zr
