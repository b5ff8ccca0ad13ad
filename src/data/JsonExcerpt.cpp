/*
 * Writes a compact, bounded quotation of a JSON value by recursion. Depth, item count and text
 * length each stop the walk, and the caller then trims the text to its final length. A single long
 * string can still overshoot while writing, which is why the trim follows.
 */
#include "data/JsonExcerpt.h"

#include <cstddef>

namespace zr {

namespace {

constexpr int maxDepth = 2;
constexpr std::size_t maxChars = 80;
constexpr std::size_t maxItems = 4;

void write(const nlohmann::json& value, int depth, std::string& out) {
  if (out.size() > maxChars) return;
  if (!value.is_structured()) {
    // Strings were checked as UTF-8 when parsed; replace guards a value built in code.
    out += value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return;
  }
  const bool isArray = value.is_array();
  // Empty containers keep their plain brackets at this depth, so dots appear just where something
  // was left out: [[[1]]] becomes [[[...]]].
  if (depth == maxDepth || value.empty()) {
    out += isArray ? (value.empty() ? "[]" : "[...]") : (value.empty() ? "{}" : "{...}");
    return;
  }
  out += isArray ? '[' : '{';
  std::size_t written = 0;
  for (auto it = value.begin(); it != value.end(); ++it) {
    if (written > 0) out += ',';
    // The comma is already out, so [1,2,3,4,5] ends as [1,2,3,4,...].
    if (written == maxItems || out.size() > maxChars) {
      out += "...";
      break;
    }
    if (!isArray) out += nlohmann::json(it.key()).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + ':';
    write(*it, depth + 1, out);
    ++written;
  }
  out += isArray ? ']' : '}';
}

}  // namespace

std::string jsonExcerpt(const nlohmann::json& value) {
  std::string out;
  write(value, 0, out);
  if (out.size() > maxChars) {
    // Cut on a character boundary: never inside a UTF-8 sequence.
    std::size_t cut = maxChars;
    while (cut > 0 && (static_cast<unsigned char>(out[cut]) & 0xC0) == 0x80) --cut;
    out.resize(cut);
    out += "...";
  }
  return out;
}

}  // namespace zr
