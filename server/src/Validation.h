#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zr {

/// Limits that every stored figure and identifier of the web API must stay within.
struct ApiLimits {
  static constexpr std::size_t maxUsernameLength = 49;
  static constexpr std::size_t promoCodeLength = 6;
  static constexpr std::int64_t maxScore = 2147483647;  // the game keeps 32-bit figures
  static constexpr std::int64_t maxChapterId = 999;     // bounds the number of chapter indexes
};

/// Parses a whole string of ASCII digits (no sign, no spaces) into a value in [0, maxValue].
std::optional<std::int64_t> parseDecimal(std::string_view text, std::int64_t maxValue);

/// True for 1 to 49 characters, each an ASCII letter, digit, space or underscore.
bool isValidUsername(std::string_view name);

/// Lower-case copy used as the case-insensitive identity of a username.
std::string usernameKey(std::string_view name);

/// The key under which two names count as one for registration: case folded, spaces trimmed at
/// both ends and runs of spaces collapsed, so "alice ", " alice" and "Alice  " all match "alice".
std::string lookalikeKey(std::string_view name);

/// Upper-cases a typed promotion code; empty when it cannot be a code (wrong length or letters).
std::string normalizePromoCode(std::string_view typed);

}  // namespace zr
