#pragma once

#include <string_view>

#include "HttpReply.h"
#include "RateLimiter.h"
#include "ScoreService.h"

namespace zr {

/// Maps one GET request (raw path and raw query) to its reply. Plain code without sockets:
/// the HTTP glue only forwards what it received.
class ApiRouter {
 public:
  /// `general` limits every request of an address, `strict` additionally /register and
  /// /usePromocode; `adsCadence` is served by /remoteConfig.
  ApiRouter(ScoreService& service, RateLimiter& general, RateLimiter& strict, int adsCadence);

  HttpReply handle(std::string_view path, std::string_view rawQuery, std::string_view clientAddress,
                   RateLimiter::Clock::time_point now);

 private:
  HttpReply route(std::string_view path, std::string_view rawQuery);
  HttpReply registerUsername(std::string_view rawQuery);
  HttpReply updateData(std::string_view rawQuery);
  HttpReply checkReward(std::string_view rawQuery);
  HttpReply usePromocode(std::string_view rawQuery);
  HttpReply scoreboard(std::string_view chapterText, std::string_view rawQuery);
  HttpReply playerRank(std::string_view rawQuery);
  HttpReply remoteConfig(std::string_view rawQuery) const;

  ScoreService& service;
  RateLimiter& general;
  RateLimiter& strict;
  int adsCadence = 12;
};

}  // namespace zr
