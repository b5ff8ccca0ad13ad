#pragma once

#include <hiredis.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "RedisAddress.h"

namespace zr {

/// One connection to Redis with a thread of its own. Commands queue up and go out pipelined,
/// everything that waited in one write, and their replies come back in order. While Redis cannot
/// be reached every command fails at once; the next command after a short pause reconnects.
class RedisConnection {
 public:
  /// Receives the reply, or a null reply and the reason when Redis could not answer.
  /// The reply lives until the callback returns. Runs on the connection's thread.
  using OnReply = std::function<void(const redisReply* reply, const std::string& error)>;

  struct Command {
    std::vector<std::string> args;
    OnReply onReply;
  };

  explicit RedisConnection(RedisAddress address);
  ~RedisConnection();
  RedisConnection(const RedisConnection&) = delete;
  RedisConnection& operator=(const RedisConnection&) = delete;

  void send(std::vector<std::string> args, OnReply onReply);
  /// Queues the commands at once, so that they go out in as few writes as the pipeline allows.
  void send(std::vector<Command> commands);

 private:
  void run();
  bool connect();
  void disconnect(const std::string& reason);
  void exchange(std::vector<Command>& batch);

  const RedisAddress address;
  redisContext* context = nullptr;
  std::chrono::steady_clock::time_point lastAttempt{};
  bool reachable = true;  // for logging the outage once
  std::mutex mutex;
  std::condition_variable arrived;
  std::deque<Command> queue;
  bool stopping = false;
  std::thread thread;
};

}  // namespace zr
