/*
 * Turns the command line into a set of options, or into an error text or a request for help. A
 * table maps each option name to a setter that checks the value and writes it into the result; the
 * loop takes the arguments in pairs, name then value, and stops at the first problem. Options not
 * given keep the defaults they were constructed with. The setters may store a value before
 * rejecting it, so the options mean something only when neither error nor help is set.
 */
#include "ServerOptions.h"

#include <asio/ip/address.hpp>
#include <charconv>
#include <functional>
#include <map>

#include "RedisAddress.h"
#include "Validation.h"

namespace zr {

namespace {

// Writes out only on success. The upper bound is handed to parseDecimal and only the lower one is
// checked here: with low 1, a text of 0 is refused and the earlier value stays.
bool parseInt(const std::string& text, int low, int high, int& out) {
  const auto value = parseDecimal(text, high);
  if (!value || *value < low) {
    return false;
  }
  out = static_cast<int>(*value);
  return true;
}

bool parseRate(const std::string& text, double& out) {
  double value = 0.0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be used up, so 20x is refused although from_chars reads 20 from it.
  // Writing !(value >= 0.0) instead of value < 0.0 also refuses NaN, which from_chars accepts and
  // which compares false with everything; the upper bound refuses infinity.
  if (text.empty() || error != std::errc{} || end != text.data() + text.size() || !(value >= 0.0) || value > 1e9) {
    return false;
  }
  out = value;
  return true;
}

// scheme://host[:port] without a path, as a browser sends it in Origin.
bool isValidOrigin(const std::string& text) {
  const auto scheme = text.find("://");
  if (scheme == std::string::npos || (text.substr(0, scheme) != "http" && text.substr(0, scheme) != "https")) {
    return false;
  }
  const std::string rest = text.substr(scheme + 3);
  return !rest.empty() && rest.find_first_of("/?#* \t,") == std::string::npos;
}

}  // namespace

// The defaults and ranges in this text are written by hand. The ranges repeat those passed to the
// setters in parse, such as 1 to 64 for --threads, so a change there has to be made here as well.
std::string ServerOptions::usage() {
  return "usage: zephyrun-server [options]\n"
         "  --host ADDRESS         address to bind (default 127.0.0.1)\n"
         "  --port N               TCP port, 0 picks a free one (default 8080)\n"
         "  --db PATH              SQLite database file, :memory: for a throw-away one (default zephyrun.db)\n"
         "  --store URL            redis://HOST:PORT[/DB] keeps all state in Redis, shared by many servers\n"
         "                         (password, if any, from the environment: ZEPHYRUN_REDIS_PASSWORD)\n"
         "  --ads-cadence N        adsModoloCount served by /remoteConfig, 1 or more (default 12)\n"
         "  --threads N            worker threads, 1 to 64 (default 2)\n"
         "  --rate-limit R         requests per second per client address, 0 = off (default 20)\n"
         "  --strict-rate-limit R  /register and /usePromocode per minute per address, 0 = off (default 10)\n"
         "  --read-timeout S       seconds allowed to send one request, 1 to 300 (default 5)\n"
         "  --max-connections N    open connections at most, 1 to 100000 (default 1024)\n"
         "  --max-connections-per-address N\n"
         "                         open connections per client address (IPv6: per /64), 1 to 100000 (default 64)\n"
         "  --max-pipelined N      pipelined requests answered per connection before it reads on, 1 to 128\n"
         "                         (default 16)\n"
         "  --max-redemptions-per-day N\n"
         "                         uses of one promotion code counted per day (UTC) in all, 1 to 1000000\n"
         "                         (default 50); one client address counts once per code and day\n"
         "  --trusted-proxy CIDR   a reverse proxy whose X-Forwarded-For names the client (repeatable)\n"
         "  --cors-origin ORIGIN   a browser origin allowed to call the API, e.g. https://game.example\n"
         "                         (repeatable; none by default)\n"
         "  --catalog PATH         the game's content/catalog.json, for chapter names and colours on the\n"
         "                         web boards (default: plain colours)\n"
         "  --web-root DIR         serve the web game in DIR at /play/ (default: none)\n"
         "  --help                 this text\n";
}

ServerOptions::Parsed ServerOptions::parse(const std::vector<std::string>& args) {
  Parsed parsed;
  ServerOptions& o = parsed.options;
  using Setter = std::function<bool(const std::string&)>;
  // The setters capture o by reference, so they write straight into the result and must not be
  // kept beyond this call. For an option that holds one value, a repeated use overwrites the
  // earlier one.
  const std::map<std::string, Setter> setters{
      {"--host",
       [&](const std::string& v) {
         asio::error_code error;
         asio::ip::make_address(v, error);
         o.host = v;
         return !error;
       }},
      {"--port", [&](const std::string& v) { return parseInt(v, 0, 65535, o.port); }},
      {"--db",
       [&](const std::string& v) {
         o.database = v;
         return !v.empty();
       }},
      {"--store",
       [&](const std::string& v) {
         o.store = v;
         // Only checks that the URL can be parsed; the options keep the text itself.
         return RedisAddress::parse(v).has_value();
       }},
      {"--ads-cadence", [&](const std::string& v) { return parseInt(v, 1, 1000000, o.adsCadence); }},
      {"--threads", [&](const std::string& v) { return parseInt(v, 1, 64, o.threads); }},
      {"--rate-limit", [&](const std::string& v) { return parseRate(v, o.rateLimit); }},
      {"--strict-rate-limit", [&](const std::string& v) { return parseRate(v, o.strictPerMinute); }},
      {"--read-timeout", [&](const std::string& v) { return parseInt(v, 1, 300, o.readTimeoutSeconds); }},
      {"--max-connections", [&](const std::string& v) { return parseInt(v, 1, 100000, o.maxConnections); }},
      {"--max-connections-per-address",
       [&](const std::string& v) { return parseInt(v, 1, 100000, o.maxConnectionsPerAddress); }},
      {"--max-pipelined", [&](const std::string& v) { return parseInt(v, 1, 128, o.maxPipelined); }},
      {"--max-redemptions-per-day",
       [&](const std::string& v) { return parseInt(v, 1, 1000000, o.maxRedemptionsPerDay); }},
      {"--trusted-proxy",
       [&](const std::string& v) {
         const auto range = NetworkRange::parse(v);
         // Repeatable: each valid range is added to those before it.
         if (range) o.trustedProxies.push_back(*range);
         return range.has_value();
       }},
      {"--cors-origin",
       [&](const std::string& v) {
         o.corsOrigins.push_back(v);
         return isValidOrigin(v);
       }},
      {"--catalog",
       [&](const std::string& v) {
         o.catalog = v;
         return !v.empty();
       }},
      {"--web-root",
       [&](const std::string& v) {
         o.webRoot = v;
         return !v.empty();
       }},
  };
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& name = args[i];
    // Help ends the parsing at once, so later arguments are not checked, but an error before it
    // has already returned. It is recognised only in the place of a name: in --db --help it is
    // taken as the database path.
    if (name == "--help" || name == "-h") {
      parsed.help = true;
      return parsed;
    }
    const auto setter = setters.find(name);
    if (setter == setters.end()) {
      parsed.error = "unknown option " + name;
      return parsed;
    }
    // Checked before the value is read below, so an option at the very end gives an error instead
    // of an access past the arguments.
    if (i + 1 >= args.size()) {
      parsed.error = "missing value for " + name;
      return parsed;
    }
    // The increment moves i to the value, so args[i] in the message is the rejected text and the
    // loop's own increment goes on to the next name. For example --port 70000 gives: invalid value
    // for --port: 70000.
    if (!setter->second(args[++i])) {
      parsed.error = "invalid value for " + name + ": " + args[i];
      return parsed;
    }
  }
  return parsed;
}

}  // namespace zr
