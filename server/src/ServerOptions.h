#pragma once

#include <string>
#include <vector>

#include "NetworkRange.h"

namespace zr {

/// Command-line settings of zephyrun-server.
struct ServerOptions {
  std::string host = "127.0.0.1";
  int port = 8080;
  std::string database = "zephyrun.db";
  std::string store;  ///< empty: the embedded SQLite store at `database`; else redis://HOST:PORT[/DB]
  int adsCadence = 12;
  int threads = 2;
  double rateLimit = 20.0;        ///< requests per second per address, 0 = off
  double strictPerMinute = 10.0;  ///< /register and /usePromocode per minute per address, 0 = off
  int readTimeoutSeconds = 5;
  int maxConnections = 1024;
  int maxConnectionsPerAddress = 64;         ///< per client address (IPv6: per /64); trusted proxies exempt
  int maxPipelined = 16;                     ///< requests of one connection answered in order before it reads on
  int maxRedemptionsPerDay = 50;             ///< uses of one promotion code counted per day in all
  std::vector<NetworkRange> trustedProxies;  ///< their X-Forwarded-For names the client
  std::vector<std::string> corsOrigins;      ///< origins allowed to call the API from a browser
  std::string catalog;                       ///< the game's content catalog, for chapter names and colours
  std::string webRoot;                       ///< folder of the web game served at /play/, empty = none

  /// Outcome of parse: ok, help wanted, or an error message for the usage screen.
  struct Parsed;

  /// Parses the arguments after the program name.
  static Parsed parse(const std::vector<std::string>& args);

  /// The usage text printed by --help and after a bad option.
  static std::string usage();
};

struct ServerOptions::Parsed {
  ServerOptions options;
  bool help = false;
  std::string error;  ///< empty when the arguments were accepted
};

}  // namespace zr
