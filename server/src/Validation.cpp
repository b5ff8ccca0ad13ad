/*
 * Checks and normalises text from requests before it is used, by plain ASCII rules that do not
 * depend on the locale. Refusal is a return value, not an exception: nullopt, false or an empty
 * string.
 */
#include "Validation.h"

#include <algorithm>
#include <charconv>

#include "PromoCodeGenerator.h"

namespace zr {

namespace {

bool isAsciiDigit(char c) { return c >= '0' && c <= '9'; }

char asciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

char asciiUpper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

// Signs and spaces are refused, leading zeros are not: with a maximum of 100, "007" gives 7, while
// "-5" and "101" give nothing.
std::optional<std::int64_t> parseDecimal(std::string_view text, std::int64_t maxValue) {
  // 19 digits already reach the int64 range; longer strings can only overflow.
  if (text.empty() || text.size() > 18 || !std::all_of(text.begin(), text.end(), isAsciiDigit)) {
    return std::nullopt;
  }
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size() || value > maxValue) {
    return std::nullopt;
  }
  return value;
}

bool isValidUsername(std::string_view name) {
  if (name.empty() || name.size() > ApiLimits::maxUsernameLength) {
    return false;
  }
  return std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || isAsciiDigit(c) || c == ' ' || c == '_';
  });
}

// Folds ASCII letters only, as the NOCASE columns in Storage.cpp do, so both agree on which names
// are equal.
std::string usernameKey(std::string_view name) {
  std::string key(name);
  std::transform(key.begin(), key.end(), key.begin(), asciiLower);
  return key;
}

// Drops outer spaces and joins inner runs: "  Max   Power " becomes "max power". Underscores stay.
std::string lookalikeKey(std::string_view name) {
  std::string key;
  for (const char c : name) {
    if (c == ' ') {
      if (!key.empty() && key.back() != ' ') key.push_back(' ');
    } else {
      key.push_back(asciiLower(c));
    }
  }
  // The loop leaves at most one space at the end.
  if (!key.empty() && key.back() == ' ') key.pop_back();
  return key;
}

std::string normalizePromoCode(std::string_view typed) {
  if (typed.size() != ApiLimits::promoCodeLength) {
    return {};
  }
  std::string code(typed);
  // Upper-casing comes before the alphabet check, so a code typed in lower case is accepted.
  std::transform(code.begin(), code.end(), code.begin(), asciiUpper);
  const std::string_view alphabet = PromoCodeGenerator::alphabet;
  const bool allKnown =
      std::all_of(code.begin(), code.end(), [&](char c) { return alphabet.find(c) != std::string_view::npos; });
  return allKnown ? code : std::string{};
}

}  // namespace zr
