#pragma once

// Builds each kind of ScoreStore for the contract tests and waits for asynchronous answers.

#include <gtest/gtest.h>

#include <future>
#include <memory>
#include <string>

#include "EmbeddedStore.h"
#include "RedisProcess.h"
#include "RedisStore.h"
#include "ScoreStore.h"

namespace zr::test {

/// Calls `start(done)` and waits for the answer it hands to `done`.
template <typename T, typename Start>
StoreResult<T> await(Start start) {
  auto promise = std::make_shared<std::promise<StoreResult<T>>>();
  auto future = promise->get_future();
  start([promise](StoreResult<T> result) { promise->set_value(std::move(result)); });
  return future.get();
}

/// Like await, for answers that must succeed.
template <typename T, typename Start>
T awaitValue(Start start) {
  StoreResult<T> result = await<T>(std::move(start));
  if (!result.ok()) {
    ADD_FAILURE() << "store failed: " << result.error();
    return T{};
  }
  return std::move(result.value());
}

enum class StoreKind { embedded, redis };

inline std::string storeName(const ::testing::TestParamInfo<StoreKind>& info) {
  switch (info.param) {
    case StoreKind::embedded:
      return "Embedded";
    case StoreKind::redis:
      return "Redis";
  }
  return "Unknown";
}

/// One redis-server for the whole test program, emptied for each store made on it.
inline RedisProcess& sharedRedis() {
  static RedisProcess redis(false);
  return redis;
}

/// A fresh, empty store of the kind under test.
inline std::unique_ptr<ScoreStore> makeStore(StoreKind kind) {
  switch (kind) {
    case StoreKind::redis:
      sharedRedis().command({"FLUSHALL"});
      return std::make_unique<RedisStore>(*RedisAddress::parse(sharedRedis().url()), 2);
    case StoreKind::embedded:
      // A short window keeps one-request-at-a-time tests quick; batching still happens under load.
      return std::make_unique<EmbeddedStore>(EmbeddedStore::Settings{.batchWindow = std::chrono::microseconds(200)});
  }
  return nullptr;
}

#define ZR_ALL_STORES \
  ::testing::Values(::zr::test::StoreKind::embedded, ::zr::test::StoreKind::redis), ::zr::test::storeName

}  // namespace zr::test
