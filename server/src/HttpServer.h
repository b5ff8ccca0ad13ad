#pragma once

#include <functional>
#include <string>

#include "ApiRouter.h"
#include "ServerOptions.h"

namespace zr {

/// Serves ApiRouter over HTTP with RESTinio on an asio thread pool until SIGINT or SIGTERM.
class HttpServer {
 public:
  HttpServer(const ServerOptions& options, ApiRouter& router);

  /// Blocks while serving. `onListening(url)` runs once the socket accepts connections.
  /// Returns 0 after a signal-initiated shutdown, 1 when the socket could not be opened.
  int run(const std::function<void(const std::string&)>& onListening);

 private:
  const ServerOptions& options;
  ApiRouter& router;
};

}  // namespace zr
