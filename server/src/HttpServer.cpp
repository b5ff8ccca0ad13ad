/*
 * Answers HTTP requests through RESTinio on one asio event loop shared by several threads. `run`
 * sets up the policies and the server; its request handler counts each request in `inFlight` and
 * posts a task that calls `answer`. That either replies itself or passes the request to the
 * router, and the send callback writes the response and lowers the count. On a signal the server
 * closes first, then waits for the count to reach zero or a deadline to pass before the loop
 * stops.
 */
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

#include "ClientResolver.h"
#include "ConnectionGuard.h"
#include "CorsPolicy.h"
#include "GuardedSocket.h"
#include "RequestLimits.h"
#include "StaticSite.h"

namespace zr {

namespace {

// Connections are admitted by ConnectionGuard (which closes idle ones at the cap) instead of
// RESTinio's own counter, which would leave new clients waiting in the listen queue.
struct ServerTraits
    : public restinio::traits_t<restinio::asio_timer_manager_t, restinio::null_logger_t,
                                restinio::default_request_handler_t, restinio::default_strand_t, GuardedSocket> {
  using ip_blocker_t = ConnectionGuard;
};

// A status without a case of its own still goes out with its number, under the phrase "Status".
const char* reasonPhrase(int status) {
  switch (status) {
    case 200:
      return "OK";
    case 204:
      return "No Content";
    case 301:
      return "Moved Permanently";
    case 400:
      return "Bad Request";
    case 403:
      return "Forbidden";
    case 404:
      return "Not Found";
    case 405:
      return "Method Not Allowed";
    case 421:
      return "Misdirected Request";
    case 413:
      return "Content Too Large";
    case 414:
      return "URI Too Long";
    case 422:
      return "Unprocessable Entity";
    case 429:
      return "Too Many Requests";
    case 431:
      return "Request Header Fields Too Large";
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
  if (!reply.contentType.empty()) {
    response.append_header(restinio::http_field::content_type, reply.contentType);
  }
  response.append_header(restinio::http_field::cache_control, reply.cacheControl);
  for (const auto& [name, value] : reply.headers) {
    response.append_header(name, value);
  }
  if (reply.retryAfterSeconds > 0) {
    response.append_header(restinio::http_field::retry_after, std::to_string(reply.retryAfterSeconds));
  }
  // HTTP requires an Allow header with a 405, so it is added here for whoever sets that status.
  if (reply.status == 405) {
    response.append_header(restinio::http_field::allow, "GET");
  }
  response.set_body(reply.body);
  return response.done();
}

// The sizes the limits look at, and every X-Forwarded-For value joined in order.
struct RequestFacts {
  RequestShape shape;
  std::string forwardedFor;
  std::string origin;
};

RequestFacts inspectRequest(const restinio::request_handle_t& request) {
  RequestFacts facts;
  const auto& header = request->header();
  facts.shape.targetSize = header.request_target().size();
  facts.shape.fieldCount = header.fields_count();
  facts.shape.bodySize = request->body().size();
  header.for_each_field([&](const restinio::http_header_field_t& field) {
    // The limits look at the longest single name and value, not at a total. If Origin is repeated,
    // the last one wins.
    facts.shape.longestFieldName = std::max(facts.shape.longestFieldName, field.name().size());
    facts.shape.longestFieldValue = std::max(facts.shape.longestFieldValue, field.value().size());
    if (restinio::impl::is_equal_caseless(field.name(), "X-Forwarded-For")) {
      // The field may occur several times: "a" followed by "b, c" becomes "a,b, c", with the order
      // kept.
      facts.forwardedFor += (facts.forwardedFor.empty() ? "" : ",") + field.value();
    } else if (field.field_id() == restinio::http_field::origin) {
      facts.origin = field.value();
    }
  });
  return facts;
}

std::string listeningUrl(const asio::ip::address& address, unsigned port) {
  // IPv6 needs brackets, as its own colons would run into the port: ::1 with port 8080 becomes
  // [::1]:8080.
  const std::string host = address.is_v6() ? "[" + address.to_string() + "]" : address.to_string();
  return "http://" + host + ":" + std::to_string(port);
}

}  // namespace

// Keeps references to `options` and `router` and a bare pointer to `site`, so all three must
// outlive this object.
HttpServer::HttpServer(const ServerOptions& options, ApiRouter& router, const StaticSite* site)
    : options(options), router(router), site(site) {}

// The order matters: sizes are checked before the method, so an oversized OPTIONS is refused too,
// and other methods than GET are turned away before the site or the router sees a path. Each
// request needs exactly one call of `send`, because `run` counts it as open until then.
void HttpServer::answer(const restinio::request_handle_t& request, const ClientResolver& clients,
                        const CorsPolicy& cors, const ApiRouter::Respond& send) {
  const RequestFacts facts = inspectRequest(request);
  if (auto refused = oversizeRefusal(facts.shape)) {
    send(*refused);
    return;
  }
  const auto method = request->header().method();
  if (method == restinio::http_method_options()) {
    send(cors.preflight(facts.origin));
    return;
  }
  if (method != restinio::http_method_get()) {
    HttpReply refused;
    refused.status = 405;
    refused.body = "only GET is served";
    send(refused);
    return;
  }
  // Site files go out without the client lookup and without `cors.decorate`.
  if (site != nullptr && StaticSite::handles(request->header().path())) {
    send(site->serve(request->header().path(),
                     request->header().get_field_or(restinio::http_field::accept_encoding, "")));
    return;
  }
  const asio::ip::address client = clients.client(request->remote_endpoint().address(), facts.forwardedFor);
  // The router may answer after this function has returned and `facts` is gone, so the callback
  // holds copies of the origin and of `send`.
  router.handle(request->header().path(), request->header().query(), clientKey(client),
                std::chrono::steady_clock::now(), [&cors, origin = facts.origin, send](HttpReply reply) {
                  cors.decorate(origin, reply);
                  send(reply);
                });
}

int HttpServer::run(const std::function<void(const std::string&)>& onListening) {
  // Throws when the host is not a literal IP address; names are not resolved.
  const asio::ip::address address = asio::ip::make_address(options.host);
  asio::io_context context(options.threads);
  // With port 0 the system picks the port, so the real one is read back after binding.
  std::atomic<unsigned> boundPort{0};
  std::atomic<int> exitCode{0};
  // Requests handed to the router and not yet answered; the loop runs until they are.
  const auto inFlight = std::make_shared<std::atomic<int>>(0);

  const auto guard = std::make_shared<ConnectionGuard>(static_cast<std::size_t>(options.maxConnections),
                                                       static_cast<std::size_t>(options.maxConnectionsPerAddress),
                                                       options.trustedProxies);
  const ClientResolver clients(options.trustedProxies);
  const CorsPolicy cors(options.corsOrigins);

  restinio::server_settings_t<ServerTraits> settings;
  settings.address(address)
      .port(static_cast<std::uint16_t>(options.port))
      .read_next_http_message_timelimit(std::chrono::seconds(options.readTimeoutSeconds))
      .write_http_response_timelimit(std::chrono::seconds(5))
      .handle_request_timeout(std::chrono::seconds(5))
      .max_pipelined_requests(static_cast<std::size_t>(options.maxPipelined))
      .ip_blocker(guard)
      // Above our own limits, so an oversized request still arrives and is refused with a status.
      .incoming_http_msg_limits(restinio::incoming_http_msg_limits_t{}
                                    .max_url_size(RequestLimits::hardTarget)
                                    .max_field_name_size(RequestLimits::hardFieldName)
                                    .max_field_value_size(RequestLimits::hardFieldValue)
                                    .max_field_count(RequestLimits::hardFields)
                                    .max_body_size(RequestLimits::hardBody))
      .acceptor_post_bind_hook(
          [&boundPort](asio::ip::tcp::acceptor& acceptor) { boundPort = acceptor.local_endpoint().port(); })
      .request_handler([&, inFlight](const restinio::request_handle_t& request) {
        // Answered from a posted task, never inline: RESTinio 0.6 mixes up its write queue when
        // inline answers fill a connection's pipeline, and then drops requests it had executed.
        ++*inFlight;
        // The request is counted before it is posted, so one still waiting in the queue also holds
        // back the shutdown. The copied handle keeps it usable until the answer comes.
        asio::post(context, [this, request, &clients, &cors, inFlight] {
          answer(request, clients, cors, [request, inFlight](const HttpReply& reply) {
            try {
              respond(request, reply);
            } catch (const std::exception& error) {
              std::fprintf(stderr, "warning: a response could not be sent: %s\n", error.what());
            }
            // Also reached after a caught send error; otherwise one failed response would delay
            // the shutdown until its deadline.
            --*inFlight;
          });
        });
        return restinio::request_accepted();
      });

  restinio::http_server_t<ServerTraits> server{restinio::external_io_context(context), std::move(settings)};

  // The pending signal wait also keeps `context.run()` from running out of work while no client is
  // connected.
  asio::signal_set signals(context, SIGINT, SIGTERM);
  asio::steady_timer drain(context);
  std::chrono::steady_clock::time_point drainDeadline;
  // Checks the count every 5 ms and, once done, allows 100 ms more before stopping. If the last
  // answer comes after 12 ms, it is noticed at about 15 ms and the loop stops at about 115 ms. The
  // function captures itself by reference, so it must live until the loop has ended.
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
    // Set before closing, because `drainStep` reads it without a lock. The signal wait is armed
    // only once, so a second signal does not extend the deadline.
    drainDeadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    server.close_async([&] { drainStep(); }, [&](std::exception_ptr) { context.stop(); });
  });

  // Runs once a thread enters the loop, so `onListening` is called on a loop thread; the bind hook
  // has stored the port by then.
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
                        // Without this the signal wait would keep the loop alive although no
                        // server is listening.
                        context.stop();
                      });
  });

  std::vector<std::thread> workers;
  // Starts at 1 because the calling thread works too: with 4 threads, three are spawned here.
  for (int i = 1; i < options.threads; ++i) {
    workers.emplace_back([&context] { context.run(); });
  }
  context.run();
  // The workers must end before the locals they use are destroyed; after the joins `exitCode` is
  // final.
  for (std::thread& worker : workers) {
    worker.join();
  }
  return exitCode.load();
}

}  // namespace zr
