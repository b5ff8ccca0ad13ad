/*
 * Turns a request's path and query into an HTTP reply. Rate limits come first, then route picks a
 * handler by path. A handler checks its parameters and refuses bad ones at once with 400;
 * otherwise it gives the service a callback built by answer, which turns the stored result into a
 * reply or a 503. A reply may therefore be sent before handle returns or later from that callback,
 * so whatever the callback uses has to outlive the call.
 */
#include "ApiRouter.h"

#include <cstdio>
#include <exception>
#include <optional>
#include <string>

#include "QueryParams.h"
#include "Validation.h"

namespace zr {

namespace {

// The closing slash is part of the match: "/v2/getScoreboard/7" leaves "7" as the chapter text,
// while the path without the slash is not a scoreboard request.
constexpr std::string_view scoreboardPrefix = "/v2/getScoreboard/";

HttpReply reply(int status, std::string body) {
  HttpReply result;
  result.status = status;
  result.body = std::move(body);
  return result;
}

// The reason becomes the body, so the client sees this text.
HttpReply badRequest(std::string reason) { return reply(400, std::move(reason)); }

// The answer when the store is gone or failed: the client may try again shortly.
HttpReply unavailable(std::string_view path, std::string_view reason) {
  // Only the path is logged: queries may carry promotion codes.
  std::fprintf(stderr, "error: %.*s failed: %.*s\n", static_cast<int>(path.size()), path.data(),
               static_cast<int>(reason.size()), reason.data());
  // The client gets a fixed text; the detailed reason goes to the log alone.
  HttpReply result = reply(503, "storage unavailable");
  result.retryAfterSeconds = 1;
  return result;
}

// A store callback that turns the store's answer into the reply with `make`, or into a 503.
template <typename T, typename Make>
ScoreStore::Done<T> answer(std::string_view path, const ApiRouter::Respond& respond, Make make) {
  // path is captured as a view, not a copy, so callers must pass text that outlives the callback;
  // the handlers pass string literals. respond is copied because the handler may have returned by
  // then. The result is taken by value, which lets make move strings out of it.
  return [path, respond, make = std::move(make)](StoreResult<T> result) {
    respond(result.ok() ? make(result.value()) : unavailable(path, result.error()));
  };
}

// The refusal of a query that is malformed or names no valid player; none when it is usable.
std::optional<HttpReply> playerQueryProblem(const QueryParams::Result& query) {
  // The parse result comes first: values are looked up only in a query that parsed.
  if (!query.ok) return badRequest(query.error);
  if (!isValidUsername(QueryParams::value(query, "username"))) return badRequest("invalid username");
  return std::nullopt;
}

}  // namespace

// The service, limiters and pages are held by reference or pointer and must outlive the router.
ApiRouter::ApiRouter(ScoreService& service, RateLimiter& general, RateLimiter& strict, int adsCadence,
                     const WebPages* pages)
    : service(service), general(general), strict(strict), adsCadence(adsCadence), pages(pages) {}

void ApiRouter::handle(std::string_view path, std::string_view rawQuery, std::string_view clientAddress,
                       RateLimiter::Clock::time_point now, Respond respond) {
  // Health checks skip both limiters, so frequent probing is never answered with 429.
  if (path != "/healthz") {
    int wait = general.acquire(clientAddress, now);
    // The strict limiter is asked only once the general one has let the request through.
    if (wait == 0 && (path == "/register" || path == "/usePromocode")) {
      wait = strict.acquire(clientAddress, now);
    }
    if (wait > 0) {
      // The wait returned by the limiter doubles as the number of seconds in the retry hint.
      HttpReply limited = reply(429, "too many requests");
      limited.retryAfterSeconds = wait;
      respond(std::move(limited));
      return;
    }
  }
  try {
    // The try block covers what is thrown before route returns; a callback run later on another
    // thread is outside it.
    route(path, rawQuery, clientAddress, respond);
  } catch (const std::exception& error) {
    // Stores answer failures through their results; this catches what no store expected.
    respond(unavailable(path, error.what()));
  }
}

void ApiRouter::route(std::string_view path, std::string_view rawQuery, std::string_view clientAddress,
                      const Respond& respond) {
  // The API paths are compared before the web pages get their turn, so a page cannot take over one
  // of them.
  if (path == "/register") {
    registerUsername(rawQuery, respond);
  } else if (path == "/v2/updateData") {
    updateData(rawQuery, respond);
  } else if (path == "/checkReward") {
    checkReward(rawQuery, respond);
  } else if (path == "/usePromocode") {
    usePromocode(rawQuery, clientAddress, respond);
  } else if (path.starts_with(scoreboardPrefix)) {
    scoreboard(path.substr(scoreboardPrefix.size()), rawQuery, respond);
  } else if (path == "/getPlayerRank") {
    playerRank(rawQuery, respond);
  } else if (path == "/remoteConfig") {
    respond(remoteConfig(rawQuery));
  } else if (path == "/healthz") {
    // No store is involved: a 200 says that the process answers, not that storage works.
    const auto query = QueryParams::parse(rawQuery, {});
    respond(query.ok ? reply(200, "ok") : badRequest(query.error));
  } else if (!pages || !pages->handle(path, rawQuery, respond)) {
    // Reached when there are no pages or they did not recognise the path; pages that return true
    // have taken charge of the reply.
    respond(reply(404, "unknown path"));
  }
}

void ApiRouter::registerUsername(std::string_view rawQuery, const Respond& respond) {
  const auto query = QueryParams::parse(rawQuery, {"username"});
  if (auto problem = playerQueryProblem(query)) return respond(*problem);
  // A name can pass the username check and still have an empty lookalike key; it is refused with
  // the same text.
  if (lookalikeKey(QueryParams::value(query, "username")).empty()) return respond(badRequest("invalid username"));
  service.registerPlayer(QueryParams::value(query, "username"),
                         answer<ScoreService::Registration>("/register", respond, [](auto& registration) {
                           // The parameter is a non-const reference so that the promotion code can
                           // be moved into the body.
                           return registration.registered ? reply(200, std::move(registration.promoCode))
                                                          : reply(422, "username taken");
                         }));
}

void ApiRouter::updateData(std::string_view rawQuery, const Respond& respond) {
  const auto query =
      QueryParams::parse(rawQuery, {"username", "newScore", "newTotalScore", "newRespawns", "chapterId"});
  if (auto problem = playerQueryProblem(query)) return respond(*problem);
  // Each value is empty when it does not parse within its limit. All four are parsed first, then
  // tested in turn, so the reply names the first bad one.
  const auto best = parseDecimal(QueryParams::value(query, "newScore"), ApiLimits::maxScore);
  const auto total = parseDecimal(QueryParams::value(query, "newTotalScore"), ApiLimits::maxScore);
  const auto respawns = parseDecimal(QueryParams::value(query, "newRespawns"), ApiLimits::maxScore);
  const auto chapterId = parseDecimal(QueryParams::value(query, "chapterId"), ApiLimits::maxChapterId);
  if (!best) {
    return respond(badRequest("invalid newScore"));
  }
  if (!total) {
    return respond(badRequest("invalid newTotalScore"));
  }
  if (!respawns) {
    return respond(badRequest("invalid newRespawns"));
  }
  if (!chapterId) {
    return respond(badRequest("invalid chapterId"));
  }
  // Equal values pass: 200 with a total of 200 is accepted, 300 with a total of 200 is not.
  if (*best > *total) {
    return respond(badRequest("newScore above newTotalScore"));
  }
  // The upload is filled by position: chapter, best, total, respawns. Swapping two of them would
  // still compile if their types match.
  service.updateData(QueryParams::value(query, "username"), ChapterUpload{*chapterId, *best, *total, *respawns},
                     answer<bool>("/v2/updateData", respond, [](bool known) {
                       return known ? reply(200, "ok") : reply(404, "unknown username");
                     }));
}

void ApiRouter::checkReward(std::string_view rawQuery, const Respond& respond) {
  const auto query = QueryParams::parse(rawQuery, {"username"});
  if (auto problem = playerQueryProblem(query)) return respond(*problem);
  service.redemptions(QueryParams::value(query, "username"),
                      answer<std::optional<std::int64_t>>("/checkReward", respond, [](const auto& count) {
                        // Tests whether a count exists, not its value: a known player with no
                        // redemptions gets 200 and "0".
                        return count ? reply(200, std::to_string(*count)) : reply(404, "unknown username");
                      }));
}

void ApiRouter::usePromocode(std::string_view rawQuery, std::string_view clientAddress, const Respond& respond) {
  // This request carries no username, so the shared player check does not apply.
  const auto query = QueryParams::parse(rawQuery, {"promocode"});
  if (!query.ok) {
    return respond(badRequest(query.error));
  }
  // A well-formed query whose value cannot be a code is simply an unknown code.
  const std::string code = normalizePromoCode(QueryParams::value(query, "promocode"));
  // Shared by the early refusal and the store's answer, so the client cannot tell which of them
  // turned the code down.
  const auto refused = [] { return reply(421, "unknown promotion code"); };
  if (code.empty()) {
    return respond(refused());
  }
  // A use past the limits is answered ok as well: a refusal would leave the game's redeem screen waiting.
  service.usePromoCode(code, clientAddress, answer<bool>("/usePromocode", respond, [refused](bool known) {
                         return known ? reply(200, "ok") : refused();
                       }));
}

void ApiRouter::scoreboard(std::string_view chapterText, std::string_view rawQuery, const Respond& respond) {
  const auto query = QueryParams::parse(rawQuery, {});
  if (!query.ok) {
    return respond(badRequest(query.error));
  }
  // The chapter comes from the path here, not from a query parameter, but obeys the same limit as
  // elsewhere.
  const auto chapterId = parseDecimal(chapterText, ApiLimits::maxChapterId);
  if (!chapterId) {
    return respond(badRequest("invalid chapterId"));
  }
  // The label leaves out the chapter number, since answer needs text that lives on after this
  // call.
  service.scoreboardJson(*chapterId, answer<std::string>("/v2/getScoreboard", respond, [](std::string& json) {
    HttpReply result = reply(200, std::move(json));
    result.contentType = "application/json";
    return result;
  }));
}

void ApiRouter::playerRank(std::string_view rawQuery, const Respond& respond) {
  const auto query = QueryParams::parse(rawQuery, {"username", "chapterId"});
  if (auto problem = playerQueryProblem(query)) return respond(*problem);
  const auto chapterId = parseDecimal(QueryParams::value(query, "chapterId"), ApiLimits::maxChapterId);
  if (!chapterId) {
    return respond(badRequest("invalid chapterId"));
  }
  service.rank(QueryParams::value(query, "username"), *chapterId,
               answer<std::optional<std::int64_t>>("/getPlayerRank", respond, [](const auto& position) {
                 // An empty position is a 404, kept apart from the 400 for a malformed chapter.
                 return position ? reply(200, std::to_string(*position))
                                 : reply(404, "no record for this player in this chapter");
               }));
}

HttpReply ApiRouter::remoteConfig(std::string_view rawQuery) const {
  const auto query = QueryParams::parse(rawQuery, {});
  if (!query.ok) {
    return badRequest(query.error);
  }
  // Needs no store, so the reply is returned directly; a cadence of 12 gives
  // {"adsModoloCount":12}.
  HttpReply result = reply(200, "{\"adsModoloCount\":" + std::to_string(adsCadence) + "}");
  result.contentType = "application/json";
  return result;
}

}  // namespace zr
