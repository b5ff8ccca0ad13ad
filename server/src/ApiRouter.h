#pragma once

#include <functional>
#include <string_view>

#include "HttpReply.h"
#include "RateLimiter.h"
#include "ScoreService.h"
#include "WebPages.h"

namespace zr {

/// Maps one GET request (raw path and raw query) to its reply. Plain code without sockets:
/// the HTTP glue only forwards what it received and sends what comes back.
class ApiRouter {
 public:
  /// Receives the reply, possibly later and on another thread (writes answer once committed).
  using Respond = std::function<void(HttpReply)>;

  /// `general` limits every request of an address, `strict` additionally /register and
  /// /usePromocode; `adsCadence` is served by /remoteConfig; `pages` (optional) serves the
  /// public web boards under the same limits.
  ApiRouter(ScoreService& service, RateLimiter& general, RateLimiter& strict, int adsCadence,
            const WebPages* pages = nullptr);

  /// Answers one request through `respond`, exactly once. `clientAddress` is the client's key
  /// (clientKey), for the rate limits and redemption limits. A store that cannot answer gives 503
  /// with Retry-After.
  void handle(std::string_view path, std::string_view rawQuery, std::string_view clientAddress,
              RateLimiter::Clock::time_point now, Respond respond);

 private:
  void route(std::string_view path, std::string_view rawQuery, std::string_view clientAddress, const Respond& respond);
  void registerUsername(std::string_view rawQuery, const Respond& respond);
  void updateData(std::string_view rawQuery, const Respond& respond);
  void checkReward(std::string_view rawQuery, const Respond& respond);
  void usePromocode(std::string_view rawQuery, std::string_view clientAddress, const Respond& respond);
  void scoreboard(std::string_view chapterText, std::string_view rawQuery, const Respond& respond);
  void playerRank(std::string_view rawQuery, const Respond& respond);
  HttpReply remoteConfig(std::string_view rawQuery) const;

  ScoreService& service;
  RateLimiter& general;
  RateLimiter& strict;
  int adsCadence = 12;
  const WebPages* pages = nullptr;
};

}  // namespace zr
