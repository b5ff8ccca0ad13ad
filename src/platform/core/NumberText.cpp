#include "platform/core/NumberText.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace zr {

bool detail::parseFloatingFallback(std::string_view text, double& out) {
  // strtod also takes leading spaces, which from_chars refuses.
  if (text.empty() || std::isspace(static_cast<unsigned char>(text.front()))) return false;
  const std::string copy(text);
  char* end = nullptr;
  errno = 0;
  const double value = std::strtod(copy.c_str(), &end);
  if (errno == ERANGE || end != copy.c_str() + copy.size()) return false;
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
