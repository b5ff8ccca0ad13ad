#pragma once

#include <functional>
#include <restinio/request_handler.hpp>
#include <string>

#include "ApiRouter.h"
#include "ServerOptions.h"

namespace zr {

class ClientResolver;
class CorsPolicy;
class StaticSite;

/// Serves ApiRouter over HTTP with RESTinio on an asio thread pool until SIGINT or SIGTERM.
/// It applies the connection caps, the request size limits, the client address behind trusted
/// proxies and the CORS policy before a request reaches the router, and serves the web game's
/// files under /play/ when there is a site.
class HttpServer {
 public:
  HttpServer(const ServerOptions& options, ApiRouter& router, const StaticSite* site = nullptr);

  /// Blocks while serving. `onListening(url)` runs once the socket accepts connections.
  /// Returns 0 after a signal-initiated shutdown, 1 when the socket could not be opened.
  int run(const std::function<void(const std::string&)>& onListening);

 private:
  void answer(const restinio::request_handle_t& request, const ClientResolver& clients, const CorsPolicy& cors,
              const ApiRouter::Respond& send);

  const ServerOptions& options;
  ApiRouter& router;
  const StaticSite* site = nullptr;
};

}  // namespace zr
