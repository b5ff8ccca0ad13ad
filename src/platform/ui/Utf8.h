#pragma once

#include <cstddef>
#include <string_view>

namespace zr::utf8 {

constexpr bool isContinuation(unsigned char byte) { return (byte & 0xC0u) == 0x80u; }

/// Decodes the code point starting at i and advances i past it. A malformed sequence yields one
/// invalid code point per byte, so broken text still draws (as the fallback glyph).
inline char32_t next(std::string_view s, std::size_t& i) {
  const auto lead = static_cast<unsigned char>(s[i++]);
  if (lead < 0x80u) return lead;
  int extra = 0;
  char32_t cp = 0;
  if ((lead & 0xE0u) == 0xC0u) {
    extra = 1;
    cp = lead & 0x1Fu;
  } else if ((lead & 0xF0u) == 0xE0u) {
    extra = 2;
    cp = lead & 0x0Fu;
  } else if ((lead & 0xF8u) == 0xF0u) {
    extra = 3;
    cp = lead & 0x07u;
  } else {
    return 0xFFFDu;
  }
  const std::size_t start = i;
  for (int k = 0; k < extra; ++k) {
    if (i >= s.size() || !isContinuation(static_cast<unsigned char>(s[i]))) {
      i = start;
      return 0xFFFDu;
    }
    cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3Fu);
  }
  return cp;
}

/// Start of the code point before byte index i (0 stays 0).
inline std::size_t previousBoundary(std::string_view s, std::size_t i) {
  if (i == 0) return 0;
  --i;
  while (i > 0 && isContinuation(static_cast<unsigned char>(s[i]))) --i;
  return i;
}

/// Byte index just past the code point at i.
inline std::size_t nextBoundary(std::string_view s, std::size_t i) {
  if (i >= s.size()) return s.size();
  next(s, i);
  return i;
}

/// Length in UTF-16 code units, the way text fields of the phone toolkits count characters.
inline int utf16Length(std::string_view s) {
  int units = 0;
  for (std::size_t i = 0; i < s.size();) units += next(s, i) > 0xFFFFu ? 2 : 1;
  return units;
}

inline int length(std::string_view s) {
  int count = 0;
  for (std::size_t i = 0; i < s.size(); ++count) next(s, i);
  return count;
}

}  // namespace zr::utf8
