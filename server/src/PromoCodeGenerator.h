#pragma once

#include <string>
#include <string_view>

namespace zr {

/// Draws promotion codes from the kernel's cryptographic random source.
class PromoCodeGenerator {
 public:
  /// Digits and capitals without the look-alikes 0/O and 1/I/L.
  static constexpr std::string_view alphabet = "23456789ABCDEFGHJKMNPQRSTUVWXYZ";

  /// A fresh 6-character code; throws std::runtime_error when the random source fails.
  std::string next();
};

}  // namespace zr
