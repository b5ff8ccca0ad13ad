/*
 * Builds the server from its command line and runs it until run() returns. The parts are made in
 * order of need: a store, embedded or Redis, then the score service and pages over it, then the
 * router and the HTTP server that use them. They are passed on by reference or pointer, so they
 * share one scope, where reverse destruction ends the server first and the store last. Exit codes
 * are 2 for a bad command line and 1 for an exception; help gives 0.
 */
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ApiRouter.h"
#include "EmbeddedStore.h"
#include "HttpServer.h"
#include "PromoCodeGenerator.h"
#include "RateLimiter.h"
#include "RedisStore.h"
#include "ScoreService.h"
#include "ServerOptions.h"
#include "StaticSite.h"
#include "WebPages.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  const auto parsed = zr::ServerOptions::parse(args);
  if (parsed.help) {
    std::fputs(zr::ServerOptions::usage().c_str(), stdout);
    return 0;
  }
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "zephyrun-server: %s\n%s", parsed.error.c_str(), zr::ServerOptions::usage().c_str());
    return 2;
  }
  const zr::ServerOptions& options = parsed.options;
  try {
    const auto loadStart = std::chrono::steady_clock::now();
    std::unique_ptr<zr::ScoreStore> store;
    if (options.store.empty()) {
      auto embedded = std::make_unique<zr::EmbeddedStore>(zr::EmbeddedStore::Settings{.path = options.database});
      const auto loadMs =
          std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - loadStart).count();
      std::fprintf(stderr, "loaded %zu players in %lld ms\n", embedded->playerCount(), static_cast<long long>(loadMs));
      store = std::move(embedded);
    } else {
      // A few pipelined connections are enough: each carries whatever queued while it waited.
      constexpr std::size_t redisConnections = 4;
      zr::RedisAddress address = *zr::RedisAddress::parse(options.store);
      // The password comes from the environment, never the command line (which `ps` shows).
      if (const char* password = std::getenv("ZEPHYRUN_REDIS_PASSWORD")) {
        address.password = password;
      }
      store = std::make_unique<zr::RedisStore>(address, redisConnections);
      std::fprintf(stderr, "state in %s\n", options.store.c_str());
    }
    zr::PromoCodeGenerator codes;
    zr::ScoreService service(*store, codes, options.maxRedemptionsPerDay);

    zr::RateLimiter general(options.rateLimit, options.rateLimit * 2.0);
    // The option counts per minute and the first argument per second: 30 gives half a request per
    // second with a burst of 30. Dividing by 60.0 keeps the fraction.
    zr::RateLimiter strict(options.strictPerMinute / 60.0, options.strictPerMinute);
    const zr::ChapterStyles styles = zr::ChapterStyles::load(options.catalog);
    const zr::WebPages pages(*store, styles);
    zr::ApiRouter router(service, general, strict, options.adsCadence, &pages);
    std::optional<zr::StaticSite> site;
    if (!options.webRoot.empty()) site.emplace(options.webRoot);
    zr::HttpServer server(options, router, site ? &*site : nullptr);
    return server.run([](const std::string& url) {
      std::printf("listening on %s\n", url.c_str());
      // Output to a pipe is buffered, so without the flush a process waiting for the address might
      // not see it while the server runs.
      std::fflush(stdout);
    });
  } catch (const std::exception& error) {
    std::fprintf(stderr, "zephyrun-server: %s\n", error.what());
    return 1;
  }
}
