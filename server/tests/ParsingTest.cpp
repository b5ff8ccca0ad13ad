/*
 * Feeds accepted and refused text to the code that parses query strings, decimal numbers,
 * usernames, promo codes, command lines and Redis URLs, and draws promo codes to check them
 * against their own normaliser. Refusal takes a different form per parser: a flag with an error
 * text, an empty optional, an empty string or false. Most cases sit in tables where a valid row
 * has a neighbour that breaks one rule, so a failure points at that rule. The tests share no state
 * and can run in any order.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "PromoCodeGenerator.h"
#include "QueryParams.h"
#include "RedisAddress.h"
#include "ServerOptions.h"
#include "Validation.h"

namespace zr {
namespace {

// On refused rows username stays empty and is not compared.
struct QueryCase {
  std::string raw;
  bool ok;
  std::string username;  // decoded value expected on success
};

TEST(QueryParamsTest, AcceptsOnlyStrictQueries) {
  const std::string longValue(200, 'a');
  const QueryCase cases[] = {
      {"username=Bob&chapterId=3", true, "Bob"},
      {"chapterId=3&username=Bob", true, "Bob"},  // order is free
      {"username=Bob%20Smith&chapterId=3", true, "Bob Smith"},
      {"username=Bob+Smith&chapterId=3", true, "Bob Smith"},  // form encoding of a space
      {"username=%42ob&chapterId=3", true, "Bob"},
      {"", false, ""},                       // both missing
      {"username=Bob", false, ""},           // one missing
      {"username=&chapterId=3", false, ""},  // empty value
      {"username=Bob&chapterId=", false, ""},
      {"username=Bob&username=Eve&chapterId=3", false, ""},  // duplicate
      {"username=Bob&chapterId=3&chapterId=3", false, ""},
      {"username=Bob&chapterId=3&extra=1", false, ""},  // unknown member
      {"username=Bob&chapterId=3&", false, ""},         // empty member
      {"&username=Bob&chapterId=3", false, ""},
      {"username&chapterId=3", false, ""},         // no '='
      {"username=Bob%00&chapterId=3", false, ""},  // NUL
      {"username=Bob%0A&chapterId=3", false, ""},  // control character
      {"username=Bob%2&chapterId=3", false, ""},   // short escape
      {"username=Bob%zz&chapterId=3", false, ""},  // bad escape
      {"username=Bob&chapterId=3%", false, ""},
      {"username=" + longValue + "&chapterId=3", false, ""},            // over-long value
      {"username=Bob&chapterId=" + std::string(2000, '1'), false, ""},  // over-long query
  };
  for (const QueryCase& c : cases) {
    // The names passed here are the exact set expected: each has to appear once, in any order, and
    // nothing else may appear.
    const auto result = QueryParams::parse(c.raw, {"username", "chapterId"});
    // The text is cut to 80 characters so that the 2,000-digit row does not flood the log.
    EXPECT_EQ(result.ok, c.ok) << c.raw.substr(0, 80) << " -> " << result.error;
    if (c.ok && result.ok) {
      EXPECT_EQ(QueryParams::value(result, "username"), c.username) << c.raw;
    }
    // A refusal has to carry a reason, whichever rule was broken.
    if (!result.ok) {
      EXPECT_FALSE(result.error.empty()) << c.raw.substr(0, 80);
    }
  }
}

// The empty query is fine when nothing is expected, although the table above refuses it when two
// members are.
TEST(QueryParamsTest, NoMembersExpectedRefusesAny) {
  EXPECT_TRUE(QueryParams::parse("", {}).ok);
  EXPECT_FALSE(QueryParams::parse("a=1", {}).ok);
}

// Only digits are accepted, leading zeros included, so "007" is 7. The limit itself is allowed:
// 2147483647 passes and 2147483648 gives an empty result. The 23-digit row does not fit 64 bits
// and must be refused, not wrapped round to some smaller number.
TEST(ValidationTest, DecimalNumbersAreWholeStrings) {
  struct Case {
    const char* text;
    std::optional<std::int64_t> expected;
  };
  const Case cases[] = {
      {"0", 0},
      {"42", 42},
      {"2147483647", 2147483647},
      {"007", 7},
      {"2147483648", {}},
      {"-1", {}},
      {"+1", {}},
      {"", {}},
      {" 1", {}},
      {"1 ", {}},
      {"1e3", {}},
      {"0x10", {}},
      {"1.0", {}},
      {"12a", {}},
      {"99999999999999999999999", {}},
      {"1;DROP TABLE players", {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(parseDecimal(c.text, ApiLimits::maxScore), c.expected) << c.text;
  }
  // The same inclusive limit for chapters: 999 is the last one accepted.
  EXPECT_EQ(parseDecimal("999", ApiLimits::maxChapterId), 999);
  EXPECT_EQ(parseDecimal("1000", ApiLimits::maxChapterId), std::nullopt);
}

// The longest accepted name has 49 characters and the empty one is refused. Spaces are allowed,
// even at the ends, but tabs, NUL and non-ASCII bytes are not.
TEST(ValidationTest, UsernamesFollowTheClientRule) {
  const std::string name49(49, 'a');
  const std::string name50(50, 'a');
  for (const std::string& good :
       {std::string("a"), std::string("Bob_99"), std::string(" x "), name49, std::string("A B C")}) {
    EXPECT_TRUE(isValidUsername(good)) << good;
  }
  // The NUL case needs its explicit length of 3. Built from the literal alone, the string would
  // end at the NUL and become "a", which is valid.
  for (const std::string& bad :
       {std::string(""), name50, std::string("bob-1"), std::string("bob!"), std::string("b\xC3\xBCr"),
        std::string("x'; DROP TABLE players;--"), std::string("a\tb"), std::string("a\0b", 3)}) {
    EXPECT_FALSE(isValidUsername(bad)) << bad;
  }
  EXPECT_EQ(usernameKey("BoB x_1"), "bob x_1");
}

// An empty string is the refusal. Length is exact, so five and seven characters both fail, and
// lower case is raised before the code is compared or stored by a caller.
TEST(ValidationTest, PromoCodesNormaliseCaseAndRefuseLookAlikes) {
  EXPECT_EQ(normalizePromoCode("abc234"), "ABC234");
  EXPECT_EQ(normalizePromoCode("ABC234"), "ABC234");
  EXPECT_EQ(normalizePromoCode("ABC23"), "");
  EXPECT_EQ(normalizePromoCode("ABC2345"), "");
  EXPECT_EQ(normalizePromoCode("ABC0O1"), "");  // 0, O and 1 are never issued
  EXPECT_EQ(normalizePromoCode("AB&=23"), "");
}

TEST(PromoCodeGeneratorTest, CodesUseTheAlphabetAndRarelyRepeat) {
  PromoCodeGenerator generator;
  std::set<std::string> seen;
  std::set<char> letters;
  for (int i = 0; i < 2000; ++i) {
    const std::string code = generator.next();
    ASSERT_EQ(code.size(), 6U);
    // A generated code has to be its own normal form, or a player typing it exactly as shown would
    // not match it.
    EXPECT_EQ(normalizePromoCode(code), code);
    letters.insert(code.begin(), code.end());
    seen.insert(code);
  }
  // 31^6 is about 887 million, so even draws give roughly 0.002 expected repeats among 2,000
  // codes; the bound leaves room for five. The 12,000 characters drawn come to about 387 per
  // symbol, so a symbol that never shows up means it cannot be drawn.
  EXPECT_GE(seen.size(), 1995U);                                   // 31^6 codes: collisions are rare
  EXPECT_EQ(letters.size(), PromoCodeGenerator::alphabet.size());  // every letter is drawn
}

TEST(ServerOptionsTest, ParsesTheCommandLine) {
  const auto defaults = ServerOptions::parse({});
  ASSERT_TRUE(defaults.error.empty());
  EXPECT_EQ(defaults.options.host, "127.0.0.1");
  EXPECT_EQ(defaults.options.port, 8080);
  EXPECT_EQ(defaults.options.database, "zephyrun.db");
  EXPECT_EQ(defaults.options.adsCadence, 12);
  EXPECT_EQ(defaults.options.maxRedemptionsPerDay, 50);

  // Port 0 is accepted, while 0 is refused below for the cadence, the thread count and the daily
  // maximum.
  const auto set = ServerOptions::parse({"--host", "::1", "--port", "0", "--db", ":memory:", "--ads-cadence", "5",
                                         "--threads", "3", "--max-redemptions-per-day", "7"});
  ASSERT_TRUE(set.error.empty()) << set.error;
  EXPECT_EQ(set.options.host, "::1");
  EXPECT_EQ(set.options.port, 0);
  EXPECT_EQ(set.options.database, ":memory:");
  EXPECT_EQ(set.options.adsCadence, 5);
  EXPECT_EQ(set.options.threads, 3);
  EXPECT_EQ(set.options.maxRedemptionsPerDay, 7);

  EXPECT_TRUE(ServerOptions::parse({"--help"}).help);
  const std::vector<std::vector<std::string>> bad{
      {"--port"},
      {"--port", "65536"},
      {"--port", "-1"},
      {"--port", "http"},
      {"--bogus"},
      {"--ads-cadence", "0"},
      {"--threads", "0"},
      {"--max-redemptions-per-day", "0"},
      {"--host", "not an ip"},
      {"--rate-limit", "x"},
      {"--rate-limit", "-2"},
      {"--db", ""},
      {"--store", "127.0.0.1:6379"},
      {"8080"},
  };
  for (const auto& args : bad) {
    EXPECT_FALSE(ServerOptions::parse(args).error.empty()) << args[0];
  }
}

// The port is required, while the database may be left out and is then 0. A slash must be followed
// by a number, and 16 is already too high. User information in the URL is refused.
TEST(RedisAddressTest, ParsesHostPortAndDatabase) {
  const auto full = RedisAddress::parse("redis://cache.internal:6380/3");
  ASSERT_TRUE(full);
  EXPECT_EQ(full->host, "cache.internal");
  EXPECT_EQ(full->port, 6380);
  EXPECT_EQ(full->database, 3);
  const auto plain = RedisAddress::parse("redis://127.0.0.1:6379");
  ASSERT_TRUE(plain);
  EXPECT_EQ(plain->database, 0);
  // The option keeps the URL as text, exactly as it was given.
  EXPECT_EQ(ServerOptions::parse({"--store", "redis://10.0.0.2:7000/1"}).options.store, "redis://10.0.0.2:7000/1");

  for (const char* bad : {"", "redis://", "redis://host", "redis://host:", "redis://host:0", "redis://host:70000",
                          "redis://:6379", "http://host:6379", "redis://host:6379/", "redis://host:6379/16",
                          "redis://host:6379/x", "redis://ho st:6379", "redis://user@host:6379"}) {
    EXPECT_FALSE(RedisAddress::parse(bad)) << bad;
  }
}

}  // namespace
}  // namespace zr
