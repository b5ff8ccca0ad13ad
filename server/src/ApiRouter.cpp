#include "ApiRouter.h"

#include <cstdio>
#include <optional>
#include <string>

#include "QueryParams.h"
#include "Validation.h"

namespace zr {

namespace {

constexpr std::string_view scoreboardPrefix = "/v2/getScoreboard/";

HttpReply reply(int status, std::string body) {
  HttpReply result;
  result.status = status;
  result.body = std::move(body);
  return result;
}

HttpReply badRequest(std::string reason) { return reply(400, std::move(reason)); }

// The refusal of a query that is malformed or names no valid player; none when it is usable.
std::optional<HttpReply> playerQueryProblem(const QueryParams::Result& query) {
  if (!query.ok) return badRequest(query.error);
  if (!isValidUsername(QueryParams::value(query, "username"))) return badRequest("invalid username");
  return std::nullopt;
}

}  // namespace

ApiRouter::ApiRouter(ScoreService& service, RateLimiter& general, RateLimiter& strict, int adsCadence)
    : service(service), general(general), strict(strict), adsCadence(adsCadence) {}

HttpReply ApiRouter::handle(std::string_view path, std::string_view rawQuery, std::string_view clientAddress,
                            RateLimiter::Clock::time_point now) {
  if (path != "/healthz") {
    int wait = general.acquire(clientAddress, now);
    if (wait == 0 && (path == "/register" || path == "/usePromocode")) {
      wait = strict.acquire(clientAddress, now);
    }
    if (wait > 0) {
      HttpReply limited = reply(429, "too many requests");
      limited.retryAfterSeconds = wait;
      return limited;
    }
  }
  try {
    return route(path, rawQuery);
  } catch (const std::exception& error) {
    // Only the path is logged: queries may carry promotion codes.
    std::fprintf(stderr, "error: %.*s failed: %s\n", static_cast<int>(path.size()), path.data(), error.what());
    return reply(503, "storage unavailable");
  }
}

HttpReply ApiRouter::route(std::string_view path, std::string_view rawQuery) {
  if (path == "/register") {
    return registerUsername(rawQuery);
  }
  if (path == "/v2/updateData") {
    return updateData(rawQuery);
  }
  if (path == "/checkReward") {
    return checkReward(rawQuery);
  }
  if (path == "/usePromocode") {
    return usePromocode(rawQuery);
  }
  if (path.starts_with(scoreboardPrefix)) {
    return scoreboard(path.substr(scoreboardPrefix.size()), rawQuery);
  }
  if (path == "/getPlayerRank") {
    return playerRank(rawQuery);
  }
  if (path == "/remoteConfig") {
    return remoteConfig(rawQuery);
  }
  if (path == "/healthz") {
    const auto query = QueryParams::parse(rawQuery, {});
    return query.ok ? reply(200, "ok") : badRequest(query.error);
  }
  return reply(404, "unknown path");
}

HttpReply ApiRouter::registerUsername(std::string_view rawQuery) {
  const auto query = QueryParams::parse(rawQuery, {"username"});
  if (auto problem = playerQueryProblem(query)) return *problem;
  const std::string_view username = QueryParams::value(query, "username");
  auto registration = service.registerPlayer(username);
  if (!registration.registered) {
    return reply(422, "username taken");
  }
  return reply(200, std::move(registration.promoCode));
}

HttpReply ApiRouter::updateData(std::string_view rawQuery) {
  const auto query =
      QueryParams::parse(rawQuery, {"username", "newScore", "newTotalScore", "newRespawns", "chapterId"});
  if (auto problem = playerQueryProblem(query)) return *problem;
  const std::string_view username = QueryParams::value(query, "username");
  const auto best = parseDecimal(QueryParams::value(query, "newScore"), ApiLimits::maxScore);
  const auto total = parseDecimal(QueryParams::value(query, "newTotalScore"), ApiLimits::maxScore);
  const auto respawns = parseDecimal(QueryParams::value(query, "newRespawns"), ApiLimits::maxScore);
  const auto chapterId = parseDecimal(QueryParams::value(query, "chapterId"), ApiLimits::maxChapterId);
  if (!best) {
    return badRequest("invalid newScore");
  }
  if (!total) {
    return badRequest("invalid newTotalScore");
  }
  if (!respawns) {
    return badRequest("invalid newRespawns");
  }
  if (!chapterId) {
    return badRequest("invalid chapterId");
  }
  if (*best > *total) {
    return badRequest("newScore above newTotalScore");
  }
  if (!service.updateData(username, *chapterId, *best, *total, *respawns)) {
    return reply(404, "unknown username");
  }
  return reply(200, "ok");
}

HttpReply ApiRouter::checkReward(std::string_view rawQuery) {
  const auto query = QueryParams::parse(rawQuery, {"username"});
  if (auto problem = playerQueryProblem(query)) return *problem;
  const std::string_view username = QueryParams::value(query, "username");
  const auto count = service.redemptions(username);
  if (!count) {
    return reply(404, "unknown username");
  }
  return reply(200, std::to_string(*count));
}

HttpReply ApiRouter::usePromocode(std::string_view rawQuery) {
  const auto query = QueryParams::parse(rawQuery, {"promocode"});
  if (!query.ok) {
    return badRequest(query.error);
  }
  // A well-formed query whose value cannot be a code is simply an unknown code.
  const std::string code = normalizePromoCode(QueryParams::value(query, "promocode"));
  if (code.empty() || !service.usePromoCode(code)) {
    return reply(421, "unknown promotion code");
  }
  return reply(200, "ok");
}

HttpReply ApiRouter::scoreboard(std::string_view chapterText, std::string_view rawQuery) {
  const auto query = QueryParams::parse(rawQuery, {});
  if (!query.ok) {
    return badRequest(query.error);
  }
  const auto chapterId = parseDecimal(chapterText, ApiLimits::maxChapterId);
  if (!chapterId) {
    return badRequest("invalid chapterId");
  }
  HttpReply result = reply(200, service.scoreboardJson(*chapterId));
  result.contentType = "application/json";
  return result;
}

HttpReply ApiRouter::playerRank(std::string_view rawQuery) {
  const auto query = QueryParams::parse(rawQuery, {"username", "chapterId"});
  if (auto problem = playerQueryProblem(query)) return *problem;
  const std::string_view username = QueryParams::value(query, "username");
  const auto chapterId = parseDecimal(QueryParams::value(query, "chapterId"), ApiLimits::maxChapterId);
  if (!chapterId) {
    return badRequest("invalid chapterId");
  }
  const auto position = service.rank(username, *chapterId);
  if (!position) {
    return reply(404, "no record for this player in this chapter");
  }
  return reply(200, std::to_string(*position));
}

HttpReply ApiRouter::remoteConfig(std::string_view rawQuery) const {
  const auto query = QueryParams::parse(rawQuery, {});
  if (!query.ok) {
    return badRequest(query.error);
  }
  HttpReply result = reply(200, "{\"adsModoloCount\":" + std::to_string(adsCadence) + "}");
  result.contentType = "application/json";
  return result;
}

}  // namespace zr
