#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zr {

/// The decoded members of one request's query string, checked strictly.
class QueryParams {
 public:
  static constexpr std::size_t maxQueryLength = 1024;
  static constexpr std::size_t maxDecodedValueLength = 64;

  /// Outcome of parse: the members, or a short reason why the query was refused.
  struct Result {
    bool ok = false;
    std::string error;
    std::vector<std::pair<std::string, std::string>> members;
  };

  /// Parses a raw (still percent-encoded) query. Every name in `expected` must occur exactly
  /// once with a non-empty value; unknown, duplicate or empty members, bad escapes, control
  /// characters (NUL included) and over-long input are refused.
  static Result parse(std::string_view rawQuery, std::initializer_list<std::string_view> expected);

  /// Decodes %XX escapes and '+' (a space in form encoding); false on a malformed escape.
  static bool percentDecode(std::string_view in, std::string& out);

  /// The value of a member of a successful parse (empty when absent).
  static std::string_view value(const Result& result, std::string_view name);
};

}  // namespace zr
