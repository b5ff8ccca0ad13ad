#pragma once

#include <string>
#include <vector>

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
