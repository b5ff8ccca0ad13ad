#include "platform/core/NumberText.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace zr {

bool parseDecimal(std::string_view text, double& out) {
  // strtod also takes spaces, a plus, "inf", "nan" and hexadecimal: only digits, signs, a point
  // and an exponent pass, and the number starts with a digit, a minus or the point.
  const auto digit = [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; };
  if (text.empty() || !(digit(text.front()) || text.front() == '-' || text.front() == '.')) return false;
  for (const char c : text)
    if (!(digit(c) || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E')) return false;
  const std::string copy(text);  // strtod needs a terminated string
  char* end = nullptr;
  const double value = std::strtod(copy.c_str(), &end);
  if (end != copy.c_str() + copy.size() || !std::isfinite(value)) return false;
  out = value;
  return true;
}

void appendNumber(std::string& out, float value) {
  char buffer[32];
#if defined(__cpp_lib_to_chars)
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, result.ptr);
#else
  // Nine significant digits always read back as the same float.
  const int length = std::snprintf(buffer, sizeof buffer, "%.9g", static_cast<double>(value));
  out.append(buffer, static_cast<std::size_t>(length));
#endif
}

}  // namespace zr
