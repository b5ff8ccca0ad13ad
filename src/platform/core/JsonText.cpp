/*
 * Writes JSON tokens straight onto the end of a caller's string. Text is walked one UTF-8 sequence
 * at a time: multi-byte sequences are copied whole, single bytes are escaped where JSON requires
 * it, and a malformed sequence undoes everything appended so far.
 */
#include "platform/core/JsonText.h"

#include <charconv>
#include <cstddef>

namespace zr {
namespace {

// Bytes after the lead have the form 10xxxxxx, 0x80 to 0xBF.
bool continuation(unsigned char c) { return (c & 0xC0U) == 0x80U; }

// The length of the well-formed UTF-8 sequence starting at text[i], or 0 when there is none: no
// overlong forms, no surrogates, nothing above U+10FFFF.
std::size_t sequenceLength(std::string_view text, std::size_t i) {
  const auto at = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = at(i);
  const std::size_t left = text.size() - i;
  if (lead < 0x80U) return 1;
  // Leads 0xC0 and 0xC1 are left out because they could only encode characters that fit in one
  // byte.
  if (lead >= 0xC2U && lead <= 0xDFU) return left >= 2 && continuation(at(i + 1)) ? 2 : 0;
  if (lead >= 0xE0U && lead <= 0xEFU) {
    if (left < 3 || !continuation(at(i + 1)) || !continuation(at(i + 2))) return 0;
    // A smaller second byte would encode a value below U+0800, which fits in two bytes.
    if (lead == 0xE0U && at(i + 1) < 0xA0U) return 0;
    // 0xED 0xA0 would begin the surrogates at U+D800.
    if (lead == 0xEDU && at(i + 1) > 0x9FU) return 0;
    return 3;
  }
  if (lead >= 0xF0U && lead <= 0xF4U) {
    if (left < 4 || !continuation(at(i + 1)) || !continuation(at(i + 2)) || !continuation(at(i + 3))) return 0;
    // Below 0x90 the value would fit in three bytes.
    if (lead == 0xF0U && at(i + 1) < 0x90U) return 0;
    // 0xF4 0x8F 0xBF 0xBF is U+10FFFF, the last code point.
    if (lead == 0xF4U && at(i + 1) > 0x8FU) return 0;
    return 4;
  }
  return 0;
}

}  // namespace

bool appendJsonString(std::string& out, std::string_view text) {
  static constexpr char hex[] = "0123456789abcdef";
  const std::size_t start = out.size();
  out += '"';
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t length = sequenceLength(text, i);
    if (length == 0) {
      out.resize(start);
      return false;
    }
    if (length > 1) {
      out.append(text.substr(i, length));
      i += length;
      continue;
    }
    const char c = text[i++];
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\b':
        out += "\\b";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\f':
        out += "\\f";
        break;
      case '\r':
        out += "\\r";
        break;
      default:
        if (static_cast<unsigned char>(c) < 0x20U) {
          const auto code = static_cast<unsigned char>(c);
          out += "\\u00";
          out += hex[code >> 4U];
          out += hex[code & 0x0FU];
        } else {
          out += c;
        }
    }
  }
  out += '"';
  return true;
}

void appendJsonInteger(std::string& out, long long value) {
  // The longest 64-bit value, -9223372036854775808, takes 20 characters, and to_chars writes no
  // terminator.
  char buffer[24];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, result.ptr);
}

}  // namespace zr
