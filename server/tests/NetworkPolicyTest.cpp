// Address ranges, client keys, the client behind proxies, CORS and request size limits.
#include <gtest/gtest.h>

#include "ClientResolver.h"
#include "CorsPolicy.h"
#include "NetworkRange.h"
#include "RequestLimits.h"

namespace zr {
namespace {

asio::ip::address ip(const char* text) { return asio::ip::make_address(text); }

TEST(NetworkPolicyTest, RangesParseAndContain) {
  const struct {
    const char* range;
    const char* address;
    bool inside;
  } cases[] = {
      {"10.0.0.0/8", "10.200.3.4", true},
      {"10.0.0.0/8", "11.0.0.1", false},
      {"192.168.1.7", "192.168.1.7", true},
      {"192.168.1.7", "192.168.1.8", false},
      {"0.0.0.0/0", "8.8.8.8", true},
      {"172.16.0.0/12", "172.31.255.255", true},
      {"172.16.0.0/12", "172.32.0.0", false},
      {"2001:db8::/32", "2001:db8:ffff::1", true},
      {"2001:db8::/32", "2001:db9::1", false},
      {"127.0.0.0/8", "::ffff:127.0.0.5", true},
      {"::1", "::1", true},
      {"10.0.0.0/8", "::1", false},
  };
  for (const auto& c : cases) {
    const auto range = NetworkRange::parse(c.range);
    ASSERT_TRUE(range) << c.range;
    EXPECT_EQ(range->contains(ip(c.address)), c.inside) << c.range << " " << c.address;
  }
  // Prefix lengths past the address width (32 or 128 bits), missing, negative or followed by other
  // characters are refused, and so are shortened addresses and host names.
  for (const char* bad :
       {"", "10.0.0.0/33", "10.0.0.0/", "10.0.0/8", "::/129", "host/8", "10.0.0.0/-1", "10.0.0.0/8x"}) {
    EXPECT_FALSE(NetworkRange::parse(bad)) << bad;
  }
}

// An IPv6 key keeps the first four groups and drops the lower 64 bits, so moving to another
// address inside the same /64 does not give a new key. IPv4 addresses are kept whole, and the
// mapped form shares the key of the plain one.
TEST(NetworkPolicyTest, IPv6ClientsAreKeyedByTheirSlash64) {
  EXPECT_EQ(clientKey(ip("203.0.113.7")), "203.0.113.7");
  EXPECT_EQ(clientKey(ip("::ffff:203.0.113.7")), "203.0.113.7");
  EXPECT_EQ(clientKey(ip("2001:db8:1:2:aaaa::1")), "2001:db8:1:2::/64");
  EXPECT_EQ(clientKey(ip("2001:db8:1:2:bbbb:cccc:dddd:eeee")), clientKey(ip("2001:db8:1:2::9")));
  EXPECT_NE(clientKey(ip("2001:db8:1:2::1")), clientKey(ip("2001:db8:1:3::1")));
}

TEST(NetworkPolicyTest, ForwardedForIsBelievedOnlyFromTrustedProxies) {
  const ClientResolver resolver({*NetworkRange::parse("10.0.0.0/8"), *NetworkRange::parse("::1")});
  const struct {
    const char* peer;
    const char* forwardedFor;
    const char* client;
  } cases[] = {
      {"198.51.100.1", "203.0.113.5", "198.51.100.1"},          // not a proxy: the header is the client's word
      {"10.0.0.1", "203.0.113.5", "203.0.113.5"},               // one trusted proxy
      {"10.0.0.1", "1.2.3.4, 203.0.113.5", "203.0.113.5"},      // a spoofed entry on the left is ignored
      {"10.0.0.1", "203.0.113.5, 10.9.9.9", "203.0.113.5"},     // a chain of trusted proxies
      {"10.0.0.1", "", "10.0.0.1"},                             // no header: the proxy itself
      {"10.0.0.1", "203.0.113.5, not-an-address", "10.0.0.1"},  // a broken entry stops the walk
      {"::1", " 2001:db8::7 ", "2001:db8::7"},
      {"::ffff:10.1.1.1", "203.0.113.5", "203.0.113.5"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(resolver.client(ip(c.peer), c.forwardedFor), ip(c.client)) << c.peer << " / " << c.forwardedFor;
  }
}

TEST(NetworkPolicyTest, CorsAnswersOnlyConfiguredOrigins) {
  const CorsPolicy none({});
  HttpReply plain;
  // With no origins configured CORS is off: replies stay undecorated and a preflight is answered
  // as a method that is not allowed.
  none.decorate("https://a.example", plain);
  EXPECT_TRUE(plain.headers.empty());
  EXPECT_EQ(none.preflight("https://a.example").status, 405);

  const CorsPolicy some({"https://a.example"});
  HttpReply allowed;
  some.decorate("https://a.example", allowed);
  EXPECT_EQ(allowed.headers,
            (decltype(allowed.headers){{"Vary", "Origin"}, {"Access-Control-Allow-Origin", "https://a.example"}}));
  HttpReply other;
  // A refused origin still gets Vary, because the reply depends on the Origin header and a cache
  // must not hand it to another origin.
  some.decorate("https://evil.example", other);
  EXPECT_EQ(other.headers, (decltype(other.headers){{"Vary", "Origin"}}));
  EXPECT_EQ(some.preflight("https://a.example").status, 204);
  EXPECT_EQ(some.preflight("https://evil.example").status, 403);
  EXPECT_EQ(some.preflight("").status, 403);
}

// The first row sits exactly on all five limits and passes. The others go one past a single limit:
// the target gives 414, the three header figures 431 and the body 413.
TEST(NetworkPolicyTest, SizeLimitsGiveTheirStatuses) {
  const struct {
    RequestShape shape;
    int status;  // 0: within the limits
  } cases[] = {
      {{16384, 64, 256, 4096, 1024}, 0}, {{16385, 1, 4, 4, 0}, 414}, {{10, 65, 4, 4, 0}, 431},
      {{10, 1, 257, 4, 0}, 431},         {{10, 1, 4, 4097, 0}, 431}, {{10, 1, 4, 4, 1025}, 413},
  };
  for (const auto& c : cases) {
    const auto refusal = oversizeRefusal(c.shape);
    EXPECT_EQ(refusal ? refusal->status : 0, c.status) << c.shape.targetSize << " " << c.shape.fieldCount;
  }
}

}  // namespace
}  // namespace zr
