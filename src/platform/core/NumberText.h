#pragma once

#include <charconv>
#include <string>
#include <string_view>
#include <type_traits>

namespace zr {

/// Reads all of text as a finite decimal number such as 0.02, -12.5 or 1e3: no spaces, no sign
/// but a leading minus, no "inf", "nan" or hexadecimal, nothing after it.
bool parseDecimal(std::string_view text, double& out);

/// Parses the whole of text as a number of type T; false for an empty text, trailing characters
/// or a value out of range, leaving out alone. Floating-point text goes through parseDecimal
/// on every build, since libc++ (the browser build) has no floating-point from_chars.
template <class T>
bool parseNumber(std::string_view text, T& out) {
  if constexpr (std::is_floating_point_v<T>) {
    double value = 0.0;
    if (!parseDecimal(text, value)) return false;
    out = static_cast<T>(value);
    return true;
  } else {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return !text.empty() && ec == std::errc() && ptr == end;
  }
}

/// Appends value as text that reads back as the same float.
void appendNumber(std::string& out, float value);

}  // namespace zr
