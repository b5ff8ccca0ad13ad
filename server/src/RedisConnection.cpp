/*
 * A worker thread owns the Redis context; callers only add to a queue under the mutex. run moves
 * queued commands into a batch and releases the lock, then exchange connects if needed, sends the
 * batch and calls the callbacks in queue order. A connection error drops the context, and the rest
 * of the batch fails at once. The context needs no lock, since the destructor touches it only
 * after joining the thread.
 */
#include "RedisConnection.h"

#include <cstdio>

namespace zr {

namespace {

constexpr std::size_t maxPipeline = 256;
constexpr auto reconnectPause = std::chrono::milliseconds(250);
constexpr timeval connectTimeout{1, 0};
constexpr timeval replyTimeout{2, 0};

}  // namespace

// thread is declared last in the class, so the other members exist before run starts using them.
RedisConnection::RedisConnection(RedisAddress address) : address(std::move(address)), thread([this] { run(); }) {}

RedisConnection::~RedisConnection() {
  {
    const std::lock_guard lock(mutex);
    stopping = true;
  }
  arrived.notify_one();
  // run leaves only on an empty queue, so commands queued before the stop still get their
  // callbacks before the join ends.
  thread.join();
  if (context) {
    redisFree(context);
  }
}

void RedisConnection::send(std::vector<std::string> args, OnReply onReply) {
  {
    const std::lock_guard lock(mutex);
    queue.push_back({std::move(args), std::move(onReply)});
  }
  arrived.notify_one();
}

void RedisConnection::send(std::vector<Command> commands) {
  {
    const std::lock_guard lock(mutex);
    for (Command& command : commands) queue.push_back(std::move(command));
  }
  arrived.notify_one();
}

void RedisConnection::run() {
  std::vector<Command> batch;
  std::unique_lock lock(mutex);
  while (true) {
    arrived.wait(lock, [this] { return stopping || !queue.empty(); });
    if (queue.empty()) {
      return;
    }
    while (!queue.empty() && batch.size() < maxPipeline) {
      batch.push_back(std::move(queue.front()));
      queue.pop_front();
    }
    // Callbacks run unlocked, so they may call send on this same connection, and senders do not
    // wait for the network.
    lock.unlock();
    exchange(batch);
    batch.clear();
    lock.lock();
  }
}

bool RedisConnection::connect() {
  if (context) {
    return true;
  }
  const auto now = std::chrono::steady_clock::now();
  if (!reachable && now - lastAttempt < reconnectPause) {
    return false;  // fail fast between attempts
  }
  lastAttempt = now;
  context = redisConnectWithTimeout(address.host.c_str(), address.port, connectTimeout);
  std::string problem;
  if (!context || context->err) {
    problem = context ? context->errstr : "out of memory";
  } else {
    redisSetTimeout(context, replyTimeout);
    redisEnableKeepAlive(context);
    const auto setUp = [&](const char* format, auto value) {
      auto* reply = static_cast<redisReply*>(redisCommand(context, format, value));
      if (!reply || reply->type == REDIS_REPLY_ERROR) {
        problem = reply ? reply->str : context->errstr;
      }
      if (reply) {
        freeReplyObject(reply);
      }
    };
    if (!address.password.empty()) {
      setUp("AUTH %s", address.password.c_str());
    }
    // SELECT is sent only if AUTH did not fail; database 0 is where a new connection starts.
    if (problem.empty() && address.database != 0) {
      setUp("SELECT %d", address.database);
    }
  }
  if (!problem.empty()) {
    disconnect(problem);
    return false;
  }
  if (!reachable) {
    std::fprintf(stderr, "redis at %s:%d is reachable again\n", address.host.c_str(), address.port);
    reachable = true;
  }
  return true;
}

void RedisConnection::disconnect(const std::string& reason) {
  if (context) {
    redisFree(context);
    context = nullptr;
  }
  if (reachable) {
    std::fprintf(stderr, "warning: redis at %s:%d is unreachable: %s\n", address.host.c_str(), address.port,
                 reason.c_str());
    reachable = false;
  }
}

void RedisConnection::exchange(std::vector<Command>& batch) {
  const std::string unreachable = "redis unreachable";
  if (!connect()) {
    for (Command& command : batch) {
      command.onReply(nullptr, unreachable);
    }
    return;
  }
  std::vector<const char*> argv;
  std::vector<std::size_t> lengths;
  for (const Command& command : batch) {
    argv.clear();
    lengths.clear();
    for (const std::string& arg : command.args) {
      argv.push_back(arg.data());
      lengths.push_back(arg.size());
    }
    redisAppendCommandArgv(context, static_cast<int>(argv.size()), argv.data(), lengths.data());
  }
  for (std::size_t i = 0; i < batch.size(); ++i) {
    void* raw = nullptr;
    if (!context || redisGetReply(context, &raw) != REDIS_OK) {
      if (context) {
        // Dropping the connection keeps a reply that arrives after the timeout from being matched
        // to a later command.
        disconnect(context->errstr);
      }
      // A command reported here may still have run, since it can have reached Redis before the
      // connection failed.
      batch[i].onReply(nullptr, unreachable);
      continue;
    }
    auto* reply = static_cast<redisReply*>(raw);
    // An error reply from Redis also comes this way, with an empty error text, so callbacks must
    // check the reply's type.
    batch[i].onReply(reply, {});
    freeReplyObject(reply);
  }
}

}  // namespace zr
