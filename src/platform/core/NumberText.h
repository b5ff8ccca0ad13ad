#pragma once

#include <charconv>
#include <string>
#include <string_view>
#include <type_traits>

namespace zr {

namespace detail {
/// strtod on a copy of text; false unless all of text is one number.
bool parseFloatingFallback(std::string_view text, double& out);
}  // namespace detail

/// Parses the whole of text as a number of type T (integer or floating point); false for an
/// empty text, trailing characters or a value out of range.
template <class T>
bool parseNumber(std::string_view text, T& out) {
  if (text.empty()) return false;
#if !defined(__cpp_lib_to_chars)
  // This standard library's from_chars takes integers only.
  if constexpr (std::is_floating_point_v<T>) {
    double value = 0.0;
    if (!detail::parseFloatingFallback(text, value)) return false;
    out = static_cast<T>(value);
    return true;
  } else
#endif
  {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
  }
}

/// Appends value as the shortest text that reads back as the same float.
void appendNumber(std::string& out, float value);

}  // namespace zr
