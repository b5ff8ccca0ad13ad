#include "RedisStore.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <iterator>
#include <utility>

#include "LookalikeGroups.h"
#include "Validation.h"

namespace zr {

namespace {

// Key layout. A name's keys share the tag of the folded name, a code's key the code's, a
// chapter's keys the chapter's; the id counter stands alone.
std::string nameKey(const std::string& folded) { return "zr:name:{" + folded + "}"; }
std::string redeemedKey(const std::string& folded) { return "zr:redeemed:{" + folded + "}"; }
// The clients that used a name's code on one day; it expires once that day is over.
std::string usesKey(const std::string& folded, std::int64_t day) {
  return "zr:uses:{" + folded + "}:" + std::to_string(day);
}
std::string codeKey(const std::string& code) { return "zr:code:{" + code + "}"; }
std::string lookalikeClaimKey(const std::string& alike) { return "zr:alike:{" + alike + "}"; }
std::string chapterKey(std::int64_t chapterId, const char* part) {
  return "zr:chapter:{" + std::to_string(chapterId) + "}:" + part;
}
const std::string idCounterKey = "zr:player-ids";
// Set once a start-up walk has given every name stored then its look-alike claim.
const std::string namesClaimedKey = "zr:names-claimed";

// Sorted-set members: 16 digits of (2^53 - 1 - time best was reached), 16 of (2^53 - 1 - id),
// then the name as typed. Equal scores come out of ZREVRANGE by member descending, which is
// earlier time first, then lower id: the rank order. Figures are "best total respawns at".
constexpr const char* memberLua = R"lua(
local function member(at, id, name)
  return string.format('%016d%016d', 9007199254740991 - at, 9007199254740991 - id) .. name
end
)lua";

// KEYS: ranks, stats, clock. ARGV: id, best, total, respawns, name. Keeps the larger of every
// figure; a higher best takes the next tick of one clock for the whole chapter.
const std::string uploadScript = std::string(memberLua) + R"lua(
local id = tonumber(ARGV[1])
local best, total, respawns = tonumber(ARGV[2]), tonumber(ARGV[3]), tonumber(ARGV[4])
local at
local old = redis.call('HGET', KEYS[2], ARGV[1])
if old then
  local b, t, r, a = string.match(old, '^(%d+) (%d+) (%d+) (%d+)$')
  b, t, r, a = tonumber(b), tonumber(t), tonumber(r), tonumber(a)
  total, respawns = math.max(total, t), math.max(respawns, r)
  if best <= b then
    best, at = b, a
  else
    redis.call('ZREM', KEYS[1], member(a, id, ARGV[5]))
  end
end
if not at then
  local now = redis.call('TIME')
  at = tonumber(now[1]) * 1000000 + tonumber(now[2])
  local last = tonumber(redis.call('GET', KEYS[3]) or '0')
  if at <= last then at = last + 1 end
  redis.call('SET', KEYS[3], string.format('%d', at))
  redis.call('ZADD', KEYS[1], best, member(at, id, ARGV[5]))
end
redis.call('HSET', KEYS[2], ARGV[1], string.format('%d %d %d %d', best, total, respawns, at))
return 1
)lua";

// KEYS: ranks, stats. ARGV: id, name. The 0-based rank from the top, -1 without a record.
const std::string rankScript = std::string(memberLua) + R"lua(
local old = redis.call('HGET', KEYS[2], ARGV[1])
if not old then return -1 end
local at = tonumber(string.match(old, ' (%d+)$'))
return redis.call('ZREVRANK', KEYS[1], member(at, tonumber(ARGV[1]), ARGV[2])) or -1
)lua";

// KEYS: name, redeemed, the day's uses. ARGV: code, client, daily limit, seconds the uses are kept.
// The new count; 0 when the client used the code that day already or the day is full; -1 when
// the name does not own the code.
const std::string redeemScript = R"lua(
local record = redis.call('GET', KEYS[1])
if not record or string.match(record, '^%d+ (%S+) ') ~= ARGV[1] then return -1 end
if redis.call('SISMEMBER', KEYS[3], ARGV[2]) == 1 then return 0 end
local used = redis.call('SCARD', KEYS[3])
if used >= tonumber(ARGV[3]) then return 0 end
redis.call('SADD', KEYS[3], ARGV[2])
if used == 0 then redis.call('EXPIRE', KEYS[3], ARGV[4]) end
return redis.call('INCR', KEYS[2])
)lua";

// A day's uses outlive the day by an hour, for servers whose clocks differ a little.
constexpr std::int64_t usesKeptSeconds = 25 * 60 * 60;

constexpr std::size_t memberPrefix = 32;

// Keys per SCAN step and commands per exchange of the start-up walk: each step is short for
// Redis, so other clients are served between them.
constexpr std::size_t walkBatch = 1000;
// Registrations wait at most this long for the walk, then fail: inside the 5 s a request is
// given to be answered and a client's patience, so that none is made after its client gave up.
constexpr auto maxRegistrationWait = std::chrono::seconds(3);

std::vector<std::string> scanStep(const std::string& cursor) {
  return {"SCAN", cursor, "MATCH", "zr:name:*", "COUNT", std::to_string(walkBatch)};
}
// Pause before the walk is tried again while Redis cannot be reached.
constexpr auto walkRetryPause = std::chrono::seconds(1);

bool isError(const redisReply* reply) { return reply->type == REDIS_REPLY_ERROR; }

std::string text(const redisReply* reply) { return std::string(reply->str, reply->len); }

std::optional<std::int64_t> number(std::string_view digits) {
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (error != std::errc{} || end != digits.data() + digits.size()) {
    return std::nullopt;
  }
  return value;
}

// Calls `then(reply)` for a reply, else `fail` with the connection's reason or Redis's error.
template <typename Then>
RedisConnection::OnReply onReply(std::function<void(const std::string&)> fail, Then then) {
  return [fail = std::move(fail), then = std::move(then)](const redisReply* reply, const std::string& error) {
    if (!reply) {
      fail(error);
    } else if (isError(reply)) {
      fail("redis: " + text(reply));
    } else {
      then(reply);
    }
  };
}

template <typename T>
std::function<void(const std::string&)> failWith(const ScoreStore::Done<T>& done) {
  return [done](const std::string& reason) { done(StoreResult<T>::failure(reason)); };
}

}  // namespace

RedisStore::RedisStore(const RedisAddress& address, std::size_t connections) {
  for (std::size_t i = 0; i < connections; ++i) {
    pool.push_back(std::make_unique<RedisConnection>(address));
  }
  claimer = std::thread([this] { claimEarlierNamesUntilDone(); });
}

RedisStore::~RedisStore() {
  {
    const std::lock_guard lock(claimsMutex);
    stopping = true;
  }
  claimsStopping.notify_all();
  claimer.join();
  for (const auto& waiting : waitingRegistrations) waiting.resume("store closing");
}

std::optional<RedisStore::Player> RedisStore::parsePlayer(const std::string& record) {
  // "id code name": the name as typed may hold spaces, so it is the rest.
  const auto first = record.find(' ');
  const auto second = first == std::string::npos ? first : record.find(' ', first + 1);
  if (second == std::string::npos) return std::nullopt;
  return Player{record.substr(0, first), record.substr(first + 1, second - first - 1), record.substr(second + 1)};
}

RedisConnection& RedisStore::pick() { return *pool[next.fetch_add(1, std::memory_order_relaxed) % pool.size()]; }

void RedisStore::findPlayer(const std::string& username, std::function<void(std::optional<Player>)> found,
                            std::function<void(const std::string&)> fail) {
  pick().send({"GET", nameKey(usernameKey(username))},
              onReply(fail, [found = std::move(found), fail](const redisReply* reply) {
                if (reply->type == REDIS_REPLY_NIL) {
                  found(std::nullopt);
                  return;
                }
                if (auto player = parsePlayer(text(reply))) {
                  found(std::move(player));
                } else {
                  fail("malformed player record");
                }
              }));
}

void RedisStore::registerPlayer(std::string username, std::string promoCode, Done<Claim> done) {
  {
    const std::lock_guard lock(claimsMutex);
    if (!claimsReady) {
      // Until every earlier name holds its claim, a look-alike of one would get through.
      waitingRegistrations.push_back(
          {std::chrono::steady_clock::now(),
           [this, username = std::move(username), promoCode = std::move(promoCode), done](const std::string& failure) {
             if (failure.empty()) {
               registerNow(username, promoCode, done);
             } else {
               done(StoreResult<Claim>::failure(failure));
             }
           }});
      return;
    }
  }
  registerNow(username, promoCode, done);
}

void RedisStore::registerNow(const std::string& username, const std::string& promoCode, const Done<Claim>& done) {
  auto fail = failWith(done);
  const std::string folded = usernameKey(username);
  // The code is claimed first; a name already taken then gives its code back.
  pick().send(
      {"INCR", idCounterKey}, onReply(fail, [this, folded, username, promoCode, done, fail](const redisReply* id) {
        const std::string playerId = std::to_string(id->integer);
        pick().send({"SET", codeKey(promoCode), folded, "NX"},
                    onReply(fail, [this, folded, username, promoCode, playerId, done, fail](const redisReply* code) {
                      if (code->type == REDIS_REPLY_NIL) {
                        done(Claim::codeTaken);
                        return;
                      }
                      claimName(folded, username, promoCode, playerId, done, fail);
                    }));
      }));
}

void RedisStore::updateData(std::string username, ChapterUpload upload, Done<bool> done) {
  auto fail = failWith(done);
  findPlayer(
      username,
      [this, upload, done, fail](std::optional<Player> player) {
        if (!player) {
          done(false);
          return;
        }
        pick().send(
            {"EVAL", uploadScript, "3", chapterKey(upload.chapterId, "ranks"), chapterKey(upload.chapterId, "stats"),
             chapterKey(upload.chapterId, "clock"), player->id, std::to_string(upload.best),
             std::to_string(upload.total), std::to_string(upload.respawns), player->username},
            onReply(fail, [done](const redisReply*) { done(true); }));
      },
      fail);
}

void RedisStore::redemptions(std::string username, Done<std::optional<std::int64_t>> done) {
  auto fail = failWith(done);
  const std::string folded = usernameKey(username);
  pick().send({"MGET", nameKey(folded), redeemedKey(folded)}, onReply(fail, [done, fail](const redisReply* reply) {
                if (reply->type != REDIS_REPLY_ARRAY || reply->elements != 2) {
                  fail("unexpected reply to MGET");
                } else if (reply->element[0]->type == REDIS_REPLY_NIL) {
                  done(std::optional<std::int64_t>{});
                } else if (reply->element[1]->type == REDIS_REPLY_NIL) {
                  done(std::optional<std::int64_t>{0});
                } else if (const auto count = number(text(reply->element[1]))) {
                  done(std::optional<std::int64_t>{*count});
                } else {
                  fail("malformed redemption count");
                }
              }));
}

void RedisStore::redeem(std::string promoCode, RedemptionUse use, Done<bool> done) {
  auto fail = failWith(done);
  pick().send({"GET", codeKey(promoCode)},
              onReply(fail, [this, promoCode, use = std::move(use), done, fail](const redisReply* owner) {
                if (owner->type == REDIS_REPLY_NIL) {
                  done(false);
                  return;
                }
                const std::string folded = text(owner);
                pick().send({"EVAL", redeemScript, "3", nameKey(folded), redeemedKey(folded), usesKey(folded, use.day),
                             promoCode, use.client, std::to_string(use.dailyLimit), std::to_string(usesKeptSeconds)},
                            onReply(fail, [done](const redisReply* count) { done(count->integer >= 0); }));
              }));
}

void RedisStore::scoreboard(std::int64_t chapterId, std::size_t limit, Done<Board> done) {
  auto fail = failWith(done);
  pick().send({"ZREVRANGE", chapterKey(chapterId, "ranks"), "0", std::to_string(static_cast<long long>(limit) - 1),
               "WITHSCORES"},
              onReply(fail, [done, fail](const redisReply* reply) {
                std::vector<BoardRow> rows;
                rows.reserve(reply->elements / 2);
                for (std::size_t i = 0; i + 1 < reply->elements; i += 2) {
                  const std::string member = text(reply->element[i]);
                  const auto best = number(text(reply->element[i + 1]));
                  if (member.size() <= memberPrefix || !best) {
                    fail("malformed ranking member");
                    return;
                  }
                  rows.push_back({member.substr(memberPrefix), *best});
                }
                done(std::make_shared<const std::vector<BoardRow>>(std::move(rows)));
              }));
}

void RedisStore::rank(std::string username, std::int64_t chapterId, Done<std::optional<std::int64_t>> done) {
  auto fail = failWith(done);
  findPlayer(
      username,
      [this, chapterId, done, fail](std::optional<Player> player) {
        if (!player) {
          done(std::optional<std::int64_t>{});
          return;
        }
        pick().send({"EVAL", rankScript, "2", chapterKey(chapterId, "ranks"), chapterKey(chapterId, "stats"),
                     player->id, player->username},
                    onReply(fail, [done](const redisReply* position) {
                      done(position->integer < 0 ? std::optional<std::int64_t>{}
                                                 : std::optional<std::int64_t>{position->integer + 1});
                    }));
      },
      fail);
}

void RedisStore::playerRow(std::string username, std::int64_t chapterId, Done<std::optional<PlacedRow>> done) {
  auto fail = failWith(done);
  rank(std::move(username), chapterId,
       [this, chapterId, done, fail](StoreResult<std::optional<std::int64_t>> position) {
         if (!position.ok()) {
           fail(position.error());
           return;
         }
         if (!position.value()) {
           done(std::optional<PlacedRow>{});
           return;
         }
         // The member at that rank is the player's: one order serves the board and the rank.
         const std::int64_t rank = *position.value();
         const std::string index = std::to_string(rank - 1);
         pick().send({"ZREVRANGE", chapterKey(chapterId, "ranks"), index, index, "WITHSCORES"},
                     onReply(fail, [rank, done, fail](const redisReply* reply) {
                       if (reply->elements < 2) {
                         done(std::optional<PlacedRow>{});
                         return;
                       }
                       const std::string member = text(reply->element[0]);
                       const auto best = number(text(reply->element[1]));
                       if (member.size() <= memberPrefix || !best) {
                         fail("malformed ranking member");
                         return;
                       }
                       done(std::optional<PlacedRow>{PlacedRow{rank, BoardRow{member.substr(memberPrefix), *best}}});
                     }));
       });
}

void RedisStore::claimName(const std::string& folded, const std::string& username, const std::string& promoCode,
                           const std::string& playerId, const Done<Claim>& done,
                           const std::function<void(const std::string&)>& fail) {
  const std::string alikeKey = lookalikeClaimKey(lookalikeKey(username));
  const auto giveBack = [this, promoCode, done](bool alikeClaimed, const std::string& claimedKey) {
    pick().send({"DEL", codeKey(promoCode)}, [](const redisReply*, const std::string&) {});
    if (alikeClaimed) pick().send({"DEL", claimedKey}, [](const redisReply*, const std::string&) {});
    done(Claim::nameTaken);
  };
  // Every stored name holds its claim (earlier ones since the start-up walk), so the claim
  // alone decides whether a look-alike exists.
  pick().send({"SET", alikeKey, playerId, "NX"}, onReply(fail, [this, folded, username, promoCode, playerId, alikeKey,
                                                                done, fail, giveBack](const redisReply* claimed) {
                if (claimed->type == REDIS_REPLY_NIL) {
                  giveBack(false, {});
                  return;
                }
                pick().send({"SET", nameKey(folded), playerId + " " + promoCode + " " + username, "NX"},
                            onReply(fail, [alikeKey, done, giveBack](const redisReply* name) {
                              if (name->type != REDIS_REPLY_NIL) {
                                done(Claim::registered);
                                return;
                              }
                              giveBack(true, alikeKey);
                            }));
              }));
}

void RedisStore::claimEarlierNamesUntilDone() {
  bool warned = false;
  while (true) {
    const std::string failure = claimEarlierNames();
    openRegistrations(failure);
    if (failure.empty() || closing()) return;
    if (!warned) {
      std::fprintf(stderr,
                   "warning: earlier names not yet checked for look-alikes (%s); registrations fail until"
                   " they are\n",
                   failure.c_str());
      warned = true;
    }
    std::unique_lock lock(claimsMutex);
    if (claimsStopping.wait_for(lock, walkRetryPause, [this] { return stopping; })) return;
  }
}

void RedisStore::openRegistrations(const std::string& failure) {
  std::vector<WaitingRegistration> waiting;
  {
    const std::lock_guard lock(claimsMutex);
    if (failure.empty()) claimsReady = true;
    waiting.swap(waitingRegistrations);
  }
  // A failed walk fails the registrations that waited for it, as Redis being away would.
  for (const auto& registration : waiting) registration.resume(failure);
}

std::string RedisStore::claimEarlierNames() {
  const auto start = std::chrono::steady_clock::now();
  // Once a walk has finished on this database every name holds a claim, so registrations need
  // not wait; the walk still lists the collisions and claims for any name stored without one.
  bool claimedBefore = false;
  if (const std::string failure = exchange(
          {{"GET", namesClaimedKey}},
          [&claimedBefore](std::size_t, const redisReply* reply) { claimedBefore = reply->type != REDIS_REPLY_NIL; });
      !failure.empty()) {
    return failure;
  }
  if (claimedBefore) openRegistrations({});
  LookalikeGroups groups;
  // Each exchange reads the records of the keys the previous SCAN step named, and takes the
  // next step, so one round trip covers both.
  std::vector<std::string> keys;
  std::vector<Command> step{scanStep("0")};
  while (!step.empty()) {
    std::vector<std::string> nextKeys;
    std::string cursor = "0";
    std::string malformed;
    const std::string failure = exchange(step, [&](std::size_t i, const redisReply* reply) {
      if (i == keys.size()) {
        if (reply->type != REDIS_REPLY_ARRAY || reply->elements != 2) {
          malformed = "unexpected reply to SCAN";
          return;
        }
        cursor = text(reply->element[0]);
        for (std::size_t k = 0; k < reply->element[1]->elements; ++k) {
          nextKeys.push_back(text(reply->element[1]->element[k]));
        }
        return;
      }
      if (reply->type == REDIS_REPLY_NIL) return;  // names are never removed; nothing to claim
      const auto player = parsePlayer(text(reply));
      const auto id = player ? number(player->id) : std::nullopt;
      if (!id) {
        std::fprintf(stderr, "warning: malformed player record under %s; it gets no look-alike claim\n",
                     keys[i].c_str());
        return;
      }
      groups.add(*id, player->username);
    });
    if (!failure.empty()) return failure;
    if (!malformed.empty()) return malformed;
    if (closing()) return "store closing";
    failLongWaits();
    keys = std::move(nextKeys);
    step.clear();
    for (const std::string& key : keys) step.push_back({"GET", key});
    if (cursor != "0") step.push_back(scanStep(cursor));
  }

  // A key claimed already keeps its holder; a missing claim goes to the earliest registered.
  std::vector<Command> claims;
  std::size_t claimed = 0;
  const auto flush = [this, &claims, &claimed] {
    const std::string failure = exchange(claims, [&claimed](std::size_t, const redisReply* reply) {
      if (reply->type != REDIS_REPLY_NIL) ++claimed;
    });
    claims.clear();
    failLongWaits();
    return failure;
  };
  std::string failure;
  groups.forEachKey([&](const std::string& key, std::int64_t firstId) {
    if (!failure.empty()) return;
    claims.push_back({"SET", lookalikeClaimKey(key), std::to_string(firstId), "NX"});
    if (claims.size() == walkBatch) failure = flush();
  });
  if (failure.empty()) failure = flush();
  if (failure.empty()) failure = exchange({{"SET", namesClaimedKey, "1"}}, [](std::size_t, const redisReply*) {});
  if (!failure.empty()) return failure;

  if (const std::string warning = groups.warning(); !warning.empty()) std::fprintf(stderr, "%s\n", warning.c_str());
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
  std::fprintf(stderr, "checked %zu names for look-alikes in %lld ms, %zu claims added\n", groups.names(),
               static_cast<long long>(ms.count()), claimed);
  return {};
}

void RedisStore::failLongWaits() {
  std::vector<WaitingRegistration> waitedLong;
  {
    const std::lock_guard lock(claimsMutex);
    const auto cutoff = std::chrono::steady_clock::now() - maxRegistrationWait;
    const auto expired = std::partition(waitingRegistrations.begin(), waitingRegistrations.end(),
                                        [cutoff](const auto& w) { return w.since > cutoff; });
    std::move(expired, waitingRegistrations.end(), std::back_inserter(waitedLong));
    waitingRegistrations.erase(expired, waitingRegistrations.end());
  }
  for (const auto& registration : waitedLong) registration.resume("names are still being checked for look-alikes");
}

bool RedisStore::closing() {
  const std::lock_guard lock(claimsMutex);
  return stopping;
}

std::string RedisStore::exchange(const std::vector<Command>& commands,
                                 const std::function<void(std::size_t, const redisReply*)>& read) {
  std::mutex mutex;
  std::condition_variable answered;
  std::size_t left = commands.size();
  std::string failure;
  // Replies come on the connection's thread, in order; this thread reads nothing until all are in.
  const auto onEach = [&](std::size_t i, const redisReply* reply, const std::string& error) {
    if (!reply) {
      if (failure.empty()) failure = error;
    } else if (isError(reply)) {
      if (failure.empty()) failure = "redis: " + text(reply);
    } else {
      read(i, reply);
    }
    const std::lock_guard lock(mutex);
    if (--left == 0) answered.notify_one();
  };
  std::vector<RedisConnection::Command> batch;
  batch.reserve(commands.size());
  for (std::size_t i = 0; i < commands.size(); ++i) {
    batch.push_back(
        {commands[i], [&onEach, i](const redisReply* reply, const std::string& error) { onEach(i, reply, error); }});
  }
  pool.front()->send(std::move(batch));
  std::unique_lock lock(mutex);
  answered.wait(lock, [&left] { return left == 0; });
  return failure;
}

}  // namespace zr
