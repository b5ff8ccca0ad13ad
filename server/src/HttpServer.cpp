#include "HttpServer.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <exception>
#include <functional>
#include <memory>
#include <restinio/all.hpp>
#include <thread>
#include <vector>

namespace zr {

namespace {

struct ServerTraits : public restinio::default_traits_t {
  static constexpr bool use_connection_count_limiter = true;
};

const char* reasonPhrase(int status) {
  switch (status) {
    case 200:
      return "OK";
    case 400:
      return "Bad Request";
    case 404:
      return "Not Found";
    case 405:
      return "Method Not Allowed";
    case 421:
      return "Misdirected Request";
    case 422:
      return "Unprocessable Entity";
    case 429:
      return "Too Many Requests";
    case 503:
      return "Service Unavailable";
    default:
      return "Status";
  }
}

restinio::request_handling_status_t respond(const restinio::request_handle_t& request, const HttpReply& reply) {
  // Runs on an event-loop thread or on the store's thread; RESTinio hands the bytes to the
  // connection's own executor either way.
  auto response = request->create_response(restinio::http_status_line_t{
      restinio::http_status_code_t{static_cast<std::uint16_t>(reply.status)}, reasonPhrase(reply.status)});
  response.append_header(restinio::http_field::content_type, reply.contentType);
  response.append_header(restinio::http_field::cache_control, "no-store");
  if (reply.retryAfterSeconds > 0) {
    response.append_header(restinio::http_field::retry_after, std::to_string(reply.retryAfterSeconds));
  }
  if (reply.status == 405) {
    response.append_header(restinio::http_field::allow, "GET");
  }
  response.set_body(reply.body);
  return response.done();
}

std::string listeningUrl(const asio::ip::address& address, unsigned port) {
  const std::string host = address.is_v6() ? "[" + address.to_string() + "]" : address.to_string();
  return "http://" + host + ":" + std::to_string(port);
}

}  // namespace

HttpServer::HttpServer(const ServerOptions& options, ApiRouter& router) : options(options), router(router) {}

int HttpServer::run(const std::function<void(const std::string&)>& onListening) {
  const asio::ip::address address = asio::ip::make_address(options.host);
  asio::io_context context(options.threads);
  std::atomic<unsigned> boundPort{0};
  std::atomic<int> exitCode{0};
  // Requests handed to the router and not yet answered; the loop runs until they are.
  const auto inFlight = std::make_shared<std::atomic<int>>(0);

  restinio::server_settings_t<ServerTraits> settings;
  settings.address(address)
      .port(static_cast<std::uint16_t>(options.port))
      .read_next_http_message_timelimit(std::chrono::seconds(options.readTimeoutSeconds))
      .write_http_response_timelimit(std::chrono::seconds(5))
      .handle_request_timeout(std::chrono::seconds(5))
      .max_parallel_connections(static_cast<std::size_t>(options.maxConnections))
      // Large enough that an over-long query reaches the router and gets a 400 with a reason.
      .incoming_http_msg_limits(restinio::incoming_http_msg_limits_t{}
                                    .max_url_size(16384)
                                    .max_field_name_size(256)
                                    .max_field_value_size(4096)
                                    .max_field_count(64)
                                    .max_body_size(1024))
      .acceptor_post_bind_hook(
          [&boundPort](asio::ip::tcp::acceptor& acceptor) { boundPort = acceptor.local_endpoint().port(); })
      .request_handler([this, inFlight](const restinio::request_handle_t& request) {
        if (request->header().method() != restinio::http_method_get()) {
          HttpReply refused;
          refused.status = 405;
          refused.body = "only GET is served";
          return respond(request, refused);
        }
        const std::string clientAddress = request->remote_endpoint().address().to_string();
        ++*inFlight;
        router.handle(request->header().path(), request->header().query(), clientAddress,
                      std::chrono::steady_clock::now(), [request, inFlight](const HttpReply& reply) {
                        try {
                          respond(request, reply);
                        } catch (const std::exception& error) {
                          std::fprintf(stderr, "warning: a response could not be sent: %s\n", error.what());
                        }
                        --*inFlight;
                      });
        return restinio::request_accepted();
      });

  restinio::http_server_t<ServerTraits> server{restinio::external_io_context(context), std::move(settings)};

  asio::signal_set signals(context, SIGINT, SIGTERM);
  asio::steady_timer drain(context);
  std::chrono::steady_clock::time_point drainDeadline;
  std::function<void()> drainStep = [&] {
    // Writes still being committed are answered before the loop stops, for a few seconds at most.
    if (*inFlight == 0 || std::chrono::steady_clock::now() > drainDeadline) {
      drain.expires_after(std::chrono::milliseconds(100));  // responses being written go out
      drain.async_wait([&](const asio::error_code&) { context.stop(); });
      return;
    }
    drain.expires_after(std::chrono::milliseconds(5));
    drain.async_wait([&](const asio::error_code&) { drainStep(); });
  };
  signals.async_wait([&](const asio::error_code& error, int) {
    if (error) {
      return;
    }
    drainDeadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    server.close_async([&] { drainStep(); }, [&](std::exception_ptr) { context.stop(); });
  });

  asio::post(context, [&] {
    server.open_async([&] { onListening(listeningUrl(address, boundPort.load())); },
                      [&](std::exception_ptr failure) {
                        try {
                          std::rethrow_exception(failure);
                        } catch (const std::exception& e) {
                          std::fprintf(stderr, "error: cannot listen on %s:%d: %s\n", options.host.c_str(),
                                       options.port, e.what());
                        }
                        exitCode = 1;
                        context.stop();
                      });
  });

  std::vector<std::thread> workers;
  for (int i = 1; i < options.threads; ++i) {
    workers.emplace_back([&context] { context.run(); });
  }
  context.run();
  for (std::thread& worker : workers) {
    worker.join();
  }
  return exitCode.load();
}

}  // namespace zr
