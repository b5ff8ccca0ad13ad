/*
 * Compares one request's measured sizes with the limits in a fixed order and returns at the first
 * one exceeded, so a long target with a large body gets 414, not 413.
 */
#include "RequestLimits.h"

namespace zr {

namespace {

HttpReply refusal(int status, std::string reason) {
  HttpReply reply;
  reply.status = status;
  reply.body = std::move(reason);
  return reply;
}

}  // namespace

std::optional<HttpReply> oversizeRefusal(const RequestShape& shape) {
  // A size equal to its limit passes: 16384 bytes go through here, 16385 are refused.
  if (shape.targetSize > RequestLimits::maxTarget) {
    return refusal(414, "request target over 16384 bytes");
  }
  if (shape.fieldCount > RequestLimits::maxFields) {
    return refusal(431, "more than 64 header fields");
  }
  if (shape.longestFieldName > RequestLimits::maxFieldName || shape.longestFieldValue > RequestLimits::maxFieldValue) {
    return refusal(431, "header field over 4096 bytes");
  }
  if (shape.bodySize > RequestLimits::maxBody) {
    return refusal(413, "request body over 1024 bytes");
  }
  return std::nullopt;
}

}  // namespace zr
