#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "HttpReply.h"

namespace zr {

/// Sizes a request may have. The HTTP library is set to larger hard limits, so a request between
/// the two still arrives whole and is refused here with a status instead of a dropped connection.
struct RequestLimits {
  static constexpr std::size_t maxTarget = 16384;
  static constexpr std::size_t maxFieldName = 256;
  static constexpr std::size_t maxFieldValue = 4096;
  static constexpr std::size_t maxFields = 64;
  static constexpr std::size_t maxBody = 1024;

  /// Hard limits of the HTTP library: past them it closes the connection without a status.
  static constexpr std::size_t hardTarget = 65536;
  static constexpr std::size_t hardFieldName = 1024;
  static constexpr std::size_t hardFieldValue = 16384;
  static constexpr std::size_t hardFields = 256;
  static constexpr std::size_t hardBody = 65536;
};

/// What the limits look at in one request.
struct RequestShape {
  std::size_t targetSize = 0;
  std::size_t fieldCount = 0;
  std::size_t longestFieldName = 0;
  std::size_t longestFieldValue = 0;
  std::size_t bodySize = 0;
};

/// 414 for a long target, 431 for a long or an extra header field, 413 for a large body;
/// none when the request is within the limits.
std::optional<HttpReply> oversizeRefusal(const RequestShape& shape);

}  // namespace zr
